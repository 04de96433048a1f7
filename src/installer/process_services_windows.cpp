#include "installer/process_services_windows.h"

#include <windows.h>

namespace libpath {

std::string WindowsProcessServices::RawCommandLine() { return GetCommandLineA(); }

CodePage WindowsProcessServices::AnsiCodePage() {
  return CodePage::WithLeadBytes([](unsigned char code) { return IsDBCSLeadByte(code) != FALSE; });
}

std::string WindowsProcessServices::ModulePath() {
  // The path may be longer than MAX_PATH; a full buffer means it was cut, so try a larger one.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::uintptr_t WindowsProcessServices::ModuleBase() {
  return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
}

void WindowsProcessServices::ShowMessageBox(const std::string& text, const std::string& title,
                                            std::uint32_t style) {
  MessageBoxA(nullptr, text.c_str(), title.c_str(), style);
}

}  // namespace libpath
