#include <windows.h>

#include "programs/process_services.h"

namespace libpath {

std::string_view WindowsProcessServices::RawCommandLine() { return GetCommandLineA(); }

Result<Text> WindowsProcessServices::ModulePath() {
  // The path may be longer than MAX_PATH; a full buffer means it was cut, so try a larger one.
  for (std::size_t size = MAX_PATH;; size *= 2) {
    Result<Text> path = Text::OfLength(size);
    if (path.Failed()) {
      return path;
    }
    const DWORD length = GetModuleFileNameA(nullptr, path.Value().Data(), static_cast<DWORD>(size));
    if (length < size) {
      path.Value().Truncate(length);
      return path;
    }
  }
}

std::uintptr_t WindowsProcessServices::ModuleBase() {
  return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
}

void WindowsProcessServices::ShowMessageBox(const char* text, const char* title,
                                            std::uint32_t style) {
  // user32.dll is loaded only here: loading it costs most of a run's time, and a run without an
  // error needs nothing of it. It is one of the system's known DLLs, so the name cannot be taken
  // from another folder. Without it there is no box to show, and the exit code alone tells.
  HMODULE user32 = LoadLibraryA("user32.dll");
  if (user32 == nullptr) {
    return;
  }
  using MessageBoxFunction = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);
  // Through void (*)(), the one function pointer type that converts to any other unwarned.
  const auto messageBox = reinterpret_cast<MessageBoxFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "MessageBoxA")));
  if (messageBox != nullptr) {
    messageBox(nullptr, text, title, style);
  }
  FreeLibrary(user32);
}

}  // namespace libpath
