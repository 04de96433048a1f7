#pragma once

#include <cstddef>

namespace libpath {

// The installer's text: UTF-16 in NSIS's Unicode installers (the plugin built with
// LIBPATH_NSIS_UNICODE), the ANSI code page's in its ANSI ones. The one switch between the two,
// but for the calls that stand beside it in nsis_plugin_windows.cpp.
#ifdef LIBPATH_NSIS_UNICODE
using NsisChar = char16_t;
#else
using NsisChar = char;
#endif

// One entry of an NSIS installer's stack, NSIS's stack_t: the entry below it, then its text of
// the installer's string size in characters, NUL-terminated.
struct NsisStackEntry {
  NsisStackEntry* next;
  NsisChar text[1];  // NOLINT(*-avoid-c-arrays): NSIS's own layout.
};

// The stack that NSIS hands a plugin function, with its string size (NSIS's stacktop and
// g_stringsize).
struct NsisStack {
  NsisStack(NsisStackEntry** stackTop, int size)
      : top(stackTop), stringSize(static_cast<std::size_t>(size)) {}

  NsisStackEntry** top;
  std::size_t stringSize;  // in characters
};

// Takes the top entry off and frees it; its text goes as it is into `out` of `size` characters,
// cut to fit, or nowhere when `out` is null. False on an empty stack, where nothing is taken.
bool PopText(const NsisStack& stack, NsisChar* out, std::size_t size);

// Pushes the installer's text as one entry of the string size, cut to fit; false when no memory
// is left for it, and the stack is as it was.
bool PushText(const NsisStack& stack, const NsisChar* text);
// The same for an ANSI text, in the installer's own.
bool PushAnsi(const NsisStack& stack, const char* text);

// Copies the text into `out` of `size` characters, cut to fit and NUL-terminated.
void CopyNsisText(const NsisChar* text, NsisChar* out, std::size_t size);

// What the stack takes from Windows (nsis_plugin_windows.cpp; the tests bring a stand-in NSIS):
// - zeroed memory for an entry, of the kind NSIS frees its entries with; null when none is left;
void* AllocateNsisEntry(std::size_t bytes);
void FreeNsisEntry(void* entry);
// - the ANSI text in the installer's own, NUL-terminated in `out` of `size` characters.
void NsisTextFromAnsi(const char* ansi, NsisChar* out, std::size_t size);

}  // namespace libpath
