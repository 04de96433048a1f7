// The NSIS plugin functions, built once for NSIS's ANSI installers and once (LIBPATH_NSIS_UNICODE)
// for its Unicode ones, whose text is UTF-16. Each reads as NSIS's own plugin examples do: it pops
// its texts, calls the library and pushes the answer.
#include <windows.h>

#include <algorithm>

#include "core/path_list_edit.h"
#include "library/ide_running.h"
#include "library/nsis_plugin_call.h"
#include "library/nsis_stack.h"
#include "runtime/heap.h"

namespace libpath {

// NSIS frees what it pops with GlobalFree.
void* AllocateNsisEntry(std::size_t bytes) { return GlobalAlloc(GPTR, bytes); }
void FreeNsisEntry(void* entry) { GlobalFree(entry); }

#ifdef LIBPATH_NSIS_UNICODE
namespace {
// Windows' wide text, which is UTF-16.
wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
}  // namespace

void NsisTextFromAnsi(const char* ansi, NsisChar* out, std::size_t size) {
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, Wide(out), static_cast<int>(size)) == 0 &&
      size > 0) {
    out[0] = u'\0';  // cut to nothing rather than left without its end
  }
}

bool NsisTextToAnsi(const NsisChar* text, char* ansi, std::size_t size) {
  if (WideCharToMultiByte(CP_ACP, 0, Wide(text), -1, ansi, static_cast<int>(size), nullptr,
                          nullptr) == 0) {
    return false;
  }
  // A character that the code page lacks becomes "?" or a look-alike (best fit), which would
  // name another directory: only a text that turns back into the same wide text is taken.
  std::size_t length = 0;
  while (text[length] != u'\0') {
    ++length;
  }
  auto* back = static_cast<NsisChar*>(AllocateBytes((length + 1) * sizeof(NsisChar)));
  const bool same =
      back != nullptr &&
      MultiByteToWideChar(CP_ACP, 0, ansi, -1, Wide(back), static_cast<int>(length + 1)) ==
          static_cast<int>(length + 1) &&
      std::equal(text, text + length, back);
  FreeBytes(back);
  return same;
}
#else
// The installer's text is ANSI already.
void NsisTextFromAnsi(const char* ansi, NsisChar* out, std::size_t size) {
  CopyNsisText(ansi, out, size);
}
#endif

}  // namespace libpath

// NSIS calls a plugin function with its window, its string size, its variables, its stack and its
// extra parameters. Each answers on the stack alone: the window, the variables and the extra
// parameters go unused.
using libpath::NsisChar;
using libpath::NsisStack;
using libpath::NsisStackEntry;
using libpath::PluginCall;

// libpath::Install DIRECTORY
extern "C" __declspec(dllexport) void __cdecl Install(HWND /*window*/, int stringSize,
                                                      NsisChar* /*variables*/,
                                                      NsisStackEntry** stackTop, void* /*extra*/) {
  const PluginCall call = libpath::PopDirectory(stackTop, stringSize);
  libpath::PushAnswer(call, libpath::EditDelphi2SearchPath(call, libpath::PutDirectoryFirst));
}

// libpath::Remove DIRECTORY
extern "C" __declspec(dllexport) void __cdecl Remove(HWND /*window*/, int stringSize,
                                                     NsisChar* /*variables*/,
                                                     NsisStackEntry** stackTop, void* /*extra*/) {
  const PluginCall call = libpath::PopDirectory(stackTop, stringSize);
  libpath::PushAnswer(call, libpath::EditDelphi2SearchPath(call, libpath::TakeDirectoryOut));
}

// libpath::InstallIn KEY VALUE DIRECTORY
extern "C" __declspec(dllexport) void __cdecl InstallIn(HWND /*window*/, int stringSize,
                                                        NsisChar* /*variables*/,
                                                        NsisStackEntry** stackTop,
                                                        void* /*extra*/) {
  const PluginCall call = libpath::PopLocationAndDirectory(stackTop, stringSize);
  libpath::PushAnswer(call, libpath::EditSearchPathIn(call, libpath::PutDirectoryFirst));
}

// libpath::RemoveIn KEY VALUE DIRECTORY
extern "C" __declspec(dllexport) void __cdecl RemoveIn(HWND /*window*/, int stringSize,
                                                       NsisChar* /*variables*/,
                                                       NsisStackEntry** stackTop, void* /*extra*/) {
  const PluginCall call = libpath::PopLocationAndDirectory(stackTop, stringSize);
  libpath::PushAnswer(call, libpath::EditSearchPathIn(call, libpath::TakeDirectoryOut));
}

// libpath::IdeRunning: "1" while the IDE runs, else "0". Named apart from the plain IsIdeRunning,
// which the ANSI plugin exports too.
extern "C" __declspec(dllexport) void __cdecl IdeRunning(HWND /*window*/, int stringSize,
                                                         NsisChar* /*variables*/,
                                                         NsisStackEntry** stackTop,
                                                         void* /*extra*/) {
  libpath::PushAnsi(NsisStack(stackTop, stringSize), libpath::IdeRunning() != 0 ? "1" : "0");
}
