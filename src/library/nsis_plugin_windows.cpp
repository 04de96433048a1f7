// The NSIS plugin functions libpath::Install, libpath::Remove and libpath::IdeRunning, built once
// for NSIS's ANSI installers and once (LIBPATH_NSIS_UNICODE) for its Unicode ones, whose text is
// wide.
#include <windows.h>

#include <algorithm>

#include "core/path_list_edit.h"
#include "library/ide_running_windows.h"
#include "library/library_call_image.h"
#include "library/nsis_plugin_call.h"
#include "library/nsis_stack.h"
#include "common/utf16_bytes.h"
#include "runtime/heap.h"

namespace libpath {
namespace {

#ifdef LIBPATH_NSIS_UNICODE
using NsisChar = wchar_t;
#else
using NsisChar = char;

// Copies the text into `out` of `size` bytes, cut to fit and NUL-terminated; false when cut.
bool CopyText(const char* text, char* out, std::size_t size) {
  if (size == 0) {
    return text[0] == '\0';
  }
  std::size_t length = 0;
  for (; text[length] != '\0' && length + 1 < size; ++length) {
    out[length] = text[length];
  }
  out[length] = '\0';
  return text[length] == '\0';
}
#endif

class WindowsNsisServices final : public NsisPluginServices<NsisChar> {
 public:
  // NSIS frees what it pops with GlobalFree.
  void* AllocateEntry(std::size_t bytes) override { return GlobalAlloc(GPTR, bytes); }
  void FreeEntry(void* entry) override { GlobalFree(entry); }

#ifdef LIBPATH_NSIS_UNICODE
  bool ToAnsi(const wchar_t* text, char* ansi, std::size_t size) override {
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, static_cast<int>(size), nullptr, nullptr) ==
        0) {
      return false;
    }
    // A character that the code page lacks becomes "?" or a look-alike (best fit), which would
    // name another directory: only a text that turns back into the same wide text is taken.
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    std::size_t textLength = 0;
    while (text[textLength] != L'\0') {
      ++textLength;
    }
    if (wideLength <= 0 || static_cast<std::size_t>(wideLength) != textLength + 1) {
      return false;
    }
    auto* back = static_cast<wchar_t*>(
        AllocateBytes(static_cast<std::size_t>(wideLength) * sizeof(wchar_t)));
    if (back == nullptr) {
      return false;
    }
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, back, wideLength);
    const bool same = std::equal(text, text + textLength, back);
    FreeBytes(back);
    return same;
  }

  void FromAnsi(const char* ansi, wchar_t* out, std::size_t size) override {
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, out, static_cast<int>(size)) == 0 && size > 0) {
      out[0] = L'\0';  // cut to nothing rather than left without its end
    }
  }
#else
  // The installer's text is ANSI already: copied, refused when it does not fit.
  bool ToAnsi(const char* text, char* ansi, std::size_t size) override {
    return CopyText(text, ansi, size);
  }
  void FromAnsi(const char* ansi, char* out, std::size_t size) override {
    CopyText(ansi, out, size);
  }
#endif
};

#ifdef LIBPATH_NSIS_UNICODE
// wchar_t is UTF-16 on Windows.
const char16_t* Utf16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
#endif

// The plugin functions that take a directory, for the 2.0 search path: the wide functions for a
// Unicode installer, which runs on Windows NT only.
void CallForDirectory(NsisStack<NsisChar>& stack, DirectoryEdit edit) {
  CallWithDirectory(stack, [edit](const NsisChar* directory, NsisChar* message, unsigned int size) {
#ifdef LIBPATH_NSIS_UNICODE
    static constexpr auto kKeyPath = Utf16OfAscii(kLibraryKeyPath);
    static constexpr auto kValueName = Utf16OfAscii(kSearchPathValueName);
    return AnswerWideLibraryCall(kKeyPath.data(), kValueName.data(), Utf16(directory), edit,
                                 reinterpret_cast<char16_t*>(message), size);
#else
    return AnswerLibraryCall(kDelphi2SearchPath, directory, edit, message, size);
#endif
  });
}

// The plugin functions that take a key, a value name and a directory.
void CallForLocation(NsisStack<NsisChar>& stack, DirectoryEdit edit) {
  CallWithLocation(stack, [edit](const NsisChar* keyPath, const NsisChar* valueName,
                                 const NsisChar* directory, NsisChar* message, unsigned int size) {
#ifdef LIBPATH_NSIS_UNICODE
    return AnswerWideLibraryCall(Utf16(keyPath), Utf16(valueName), Utf16(directory), edit,
                                   reinterpret_cast<char16_t*>(message), size);
#else
    return AnswerLibraryCall({keyPath, valueName}, directory, edit, message, size);
#endif
  });
}

// Pushes "1" while the IDE runs, else "0".
void PushIdeRunning(NsisStack<NsisChar>& stack, DirectoryEdit /*edit*/) {
  stack.Push(IdeRunningNow() != 0 ? "1" : "0");
}

using NsisStackTop = NsisStackEntry<NsisChar>**;

// One plugin function's work on the installer's stack.
void CallPlugin(int stringSize, NsisStackTop stackTop,
                void (*call)(NsisStack<NsisChar>&, DirectoryEdit), DirectoryEdit edit) {
  WindowsNsisServices windows;
  NsisStack stack(stackTop, stringSize, windows);
  call(stack, edit);
}

}  // namespace
}  // namespace libpath

// NSIS calls a plugin function with its window, its string size, its variables, its stack and
// its extra parameters; only the string size and the stack are used.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define LIBPATH_NSIS_FUNCTION(name, call, edit)                                               \
  extern "C" __declspec(dllexport) void __cdecl name(HWND /*window*/, int stringSize,        \
                                                     libpath::NsisChar* /*variables*/,       \
                                                     libpath::NsisStackTop stackTop,         \
                                                     void* /*extra*/) {                      \
    libpath::CallPlugin(stringSize, stackTop, call, edit);                                   \
  }
// NOLINTEND(cppcoreguidelines-macro-usage)

// libpath::Install DIRECTORY and libpath::Remove DIRECTORY.
LIBPATH_NSIS_FUNCTION(Install, libpath::CallForDirectory, libpath::PutDirectoryFirst)
LIBPATH_NSIS_FUNCTION(Remove, libpath::CallForDirectory, libpath::TakeDirectoryOut)
// libpath::InstallIn KEY VALUE DIRECTORY and libpath::RemoveIn KEY VALUE DIRECTORY.
LIBPATH_NSIS_FUNCTION(InstallIn, libpath::CallForLocation, libpath::PutDirectoryFirst)
LIBPATH_NSIS_FUNCTION(RemoveIn, libpath::CallForLocation, libpath::TakeDirectoryOut)
// Named apart from the plain IsIdeRunning, which the ANSI plugin exports too.
LIBPATH_NSIS_FUNCTION(IdeRunning, libpath::PushIdeRunning, nullptr)
