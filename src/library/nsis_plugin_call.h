#pragma once

#include <cstddef>

#include "core/path_list_edit.h"
#include "library/nsis_stack.h"

namespace libpath {

// One call of a plugin function that edits a search path: `libpath::Install DIRECTORY` or
// `libpath::InstallIn KEY VALUE DIRECTORY`. The installer's stack, the texts popped from it as
// the installer gave them, and room for the message, in one block of memory that PushAnswer
// gives back.
struct PluginCall {
  NsisStack stack;
  // Null when the installer did not give it, and key and value for a directory alone.
  const NsisChar* keyPath;
  const NsisChar* valueName;
  const NsisChar* directory;
  // Null when no memory was left: the texts are gone, and the library is not called. The texts
  // follow it in its block.
  NsisChar* message;
  unsigned int messageSize;
};

// Pops `count` texts, the last one the directory, from the stack that NSIS handed the plugin
// function.
PluginCall PopTexts(NsisStackEntry** stackTop, int stringSize, std::size_t count);
// The directory of `libpath::Install DIRECTORY`.
inline PluginCall PopDirectory(NsisStackEntry** stackTop, int stringSize) {
  return PopTexts(stackTop, stringSize, 1);
}
// The key, the value name and the directory of `libpath::InstallIn KEY VALUE DIRECTORY`, in that
// order.
inline PluginCall PopLocationAndDirectory(NsisStackEntry** stackTop, int stringSize) {
  return PopTexts(stackTop, stringSize, 3);
}

inline constexpr const char* kNotAnsiMessage =
    "The directory holds characters that the ANSI code page cannot hold: nothing was done.";

// The library's call on the 2.0 IDE's value, and on the call's own key and value, in the
// installer's text: its code, and its message in the call's. A Unicode installer, which runs on
// Windows NT only, goes through the wide functions; the 2.0 IDE reads its value in the ANSI code
// page, which must hold the directory exactly, else code 3. Code 1 without memory for the call.
int EditDelphi2SearchPath(const PluginCall& call, DirectoryEdit edit);
int EditSearchPathIn(const PluginCall& call, DirectoryEdit edit);

// Pushes the message, then the code, so that the installer pops the code first, and gives the
// call's memory back. Without memory for the call, the message says so (and the code is the
// edit's 1). The stack holds those two in every outcome that leaves memory for them.
void PushAnswer(const PluginCall& call, int code);

// What a Unicode installer's call takes from Windows (nsis_plugin_windows.cpp; the tests bring a
// stand-in NSIS): the text in the ANSI code page, NUL-terminated in `ansi` of `size` bytes; false
// when the code page cannot hold every character of it exactly, or it does not fit.
bool NsisTextToAnsi(const NsisChar* text, char* ansi, std::size_t size);

}  // namespace libpath
