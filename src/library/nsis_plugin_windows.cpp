// The NSIS plugin functions libpath::Install, libpath::Remove and libpath::IdeRunning, built once
// for NSIS's ANSI installers and once (LIBPATH_NSIS_UNICODE) for its Unicode ones, whose text is
// wide.
#include <windows.h>

#include <algorithm>

#include "common/utf16_bytes.h"
#include "core/path_list_edit.h"
#include "library/ide_running.h"
#include "library/library_call_image.h"
#include "library/nsis_plugin_call.h"
#include "library/nsis_stack.h"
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

// What the stack takes from Windows.
class WindowsNsisServices {
 public:
  // NSIS frees what it pops with GlobalFree.
  static void* AllocateEntry(std::size_t bytes) { return GlobalAlloc(GPTR, bytes); }
  static void FreeEntry(void* entry) { GlobalFree(entry); }

#ifdef LIBPATH_NSIS_UNICODE
  static bool ToAnsi(const wchar_t* text, char* ansi, std::size_t size) {
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, static_cast<int>(size), nullptr, nullptr) ==
        0) {
      return false;
    }
    // A character that the code page lacks becomes "?" or a look-alike (best fit), which would
    // name another directory: only a text that turns back into the same wide text is taken.
    std::size_t length = 0;
    while (text[length] != L'\0') {
      ++length;
    }
    auto* back = static_cast<wchar_t*>(AllocateBytes((length + 1) * sizeof(wchar_t)));
    const bool same =
        back != nullptr &&
        MultiByteToWideChar(CP_ACP, 0, ansi, -1, back, static_cast<int>(length + 1)) ==
            static_cast<int>(length + 1) &&
        std::equal(text, text + length, back);
    FreeBytes(back);
    return same;
  }

  static void FromAnsi(const char* ansi, wchar_t* out, std::size_t size) {
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, out, static_cast<int>(size)) == 0 && size > 0) {
      out[0] = L'\0';  // cut to nothing rather than left without its end
    }
  }
#else
  // The installer's text is ANSI already: copied, refused when it does not fit.
  static bool ToAnsi(const char* text, char* ansi, std::size_t size) {
    return CopyText(text, ansi, size);
  }
  static void FromAnsi(const char* ansi, char* out, std::size_t size) { CopyText(ansi, out, size); }
#endif
};

using PluginStack = NsisStack<NsisChar, WindowsNsisServices>;

// The plugin functions that edit a search path: the 2.0 one for a directory alone. A Unicode
// installer, which runs on Windows NT only, goes through the wide functions.
void CallForTexts(PluginStack& stack, DirectoryEdit edit, bool withLocation) {
  CallWithTexts(
      stack, withLocation,
      [edit, withLocation](const NsisChar* keyPath, const NsisChar* valueName,
                           const NsisChar* directory, NsisChar* message, unsigned int size) {
#ifdef LIBPATH_NSIS_UNICODE
        static constexpr auto kKeyPath = Utf16OfAscii(kLibraryKeyPathText);
        static constexpr auto kValueName = Utf16OfAscii(kSearchPathValueNameText);
        // wchar_t is UTF-16 on Windows.
        const auto* key = reinterpret_cast<const char16_t*>(keyPath);
        const auto* value = reinterpret_cast<const char16_t*>(valueName);
        return AnswerWideLibraryCall(withLocation ? key : kKeyPath.data(),
                                     withLocation ? value : kValueName.data(),
                                     reinterpret_cast<const char16_t*>(directory), edit,
                                     reinterpret_cast<char16_t*>(message), size);
#else
        return AnswerLibraryCall(
            withLocation ? SearchPathLocation{keyPath, valueName} : kDelphi2SearchPath, directory,
            edit, message, size);
#endif
      });
}

void CallForDirectory(PluginStack& stack, DirectoryEdit edit) { CallForTexts(stack, edit, false); }

void CallForLocation(PluginStack& stack, DirectoryEdit edit) { CallForTexts(stack, edit, true); }

// Pushes "1" while the IDE runs, else "0".
void PushIdeRunning(PluginStack& stack, DirectoryEdit /*edit*/) {
  stack.Push(IdeRunning() != 0 ? "1" : "0");
}

using NsisStackTop = NsisStackEntry<NsisChar>**;

// One plugin function's work on the installer's stack.
void CallPlugin(int stringSize, NsisStackTop stackTop, void (*call)(PluginStack&, DirectoryEdit),
                DirectoryEdit edit) {
  WindowsNsisServices windows;
  PluginStack stack(stackTop, stringSize, windows);
  call(stack, edit);
}

}  // namespace
}  // namespace libpath

// NSIS calls a plugin function with its window, its string size, its variables, its stack and
// its extra parameters; only the string size and the stack are used.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define LIBPATH_NSIS_FUNCTION(name, call, edit)                          \
  extern "C" __declspec(dllexport) void __cdecl name(                    \
      HWND /*window*/, int stringSize, libpath::NsisChar* /*variables*/, \
      libpath::NsisStackTop stackTop, void* /*extra*/) {                 \
    libpath::CallPlugin(stringSize, stackTop, call, edit);               \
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
