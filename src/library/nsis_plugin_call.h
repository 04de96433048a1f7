#pragma once

#include <array>
#include <cstddef>

#include "common/interface.h"
#include "common/text.h"
#include "library/libpath.h"

namespace libpath {

// One entry of an NSIS installer's stack as NSIS lays it out: the entry below it, then its text
// of the installer's string size in characters, NUL-terminated.
template <typename Char>
struct NsisStackEntry {
  NsisStackEntry* next;
  Char text[1];  // NOLINT(*-avoid-c-arrays): NSIS's own layout.
};

// What a plugin call takes from Windows: the memory NSIS frees stack entries with, and the text
// of the installer (ANSI or wide) turned into the ANSI code page and back.
template <typename Char>
class NsisPluginServices : public Interface {
 public:
  // Zeroed memory for an entry; null when none is left.
  virtual void* AllocateEntry(std::size_t bytes) = 0;
  virtual void FreeEntry(void* entry) = 0;
  // `text` in the ANSI code page, NUL-terminated in `ansi` of `size` bytes; false when the code
  // page cannot hold every character of it exactly, or it does not fit.
  virtual bool ToAnsi(const Char* text, char* ansi, std::size_t size) = 0;
  // The ANSI text, NUL-terminated in `out` of `size` characters.
  virtual void FromAnsi(const char* ansi, Char* out, std::size_t size) = 0;
};

inline constexpr const char* kNotAnsiMessage =
    "The directory holds characters that the ANSI code page cannot hold: nothing was done.";
inline constexpr const char* kNoMemoryMessage = "Out of memory.";

// Pushes the ANSI text as one entry of the installer's string size; false when no memory is left
// for it, and the stack is as it was.
template <typename Char>
bool PushNsisText(NsisStackEntry<Char>** top, std::size_t stringSize,
                  NsisPluginServices<Char>& services, const char* text) {
  void* memory = services.AllocateEntry(sizeof(NsisStackEntry<Char>) + stringSize * sizeof(Char));
  if (memory == nullptr) {
    return false;
  }
  auto* entry = static_cast<NsisStackEntry<Char>*>(memory);
  services.FromAnsi(text, static_cast<Char*>(entry->text), stringSize);
  entry->next = *top;
  *top = entry;
  return true;
}

// One call of a plugin function, `libpath::Install DIRECTORY` say: pops the directory, calls
// `call` (a library function: directory, message, message size) and pushes its message, then its
// code, so that the installer pops the code first. The stack holds those two in every outcome
// that leaves memory for them; an empty stack counts as no directory.
template <typename Char, typename Call>
void RunNsisPluginCall(NsisStackEntry<Char>** top, std::size_t stringSize,
                       NsisPluginServices<Char>& services, Call call) {
  // A character of a double-byte code page takes two bytes.
  Result<Text> directory = Text::OfLength(stringSize * 2);
  Result<Text> message = Text::OfLength(stringSize);
  NsisStackEntry<Char>* const popped = *top;
  if (popped != nullptr) {
    *top = popped->next;
  }
  int code = LIBPATH_ERROR;
  const char* messageText = kNoMemoryMessage;
  if (!directory.Failed() && !message.Failed()) {
    messageText = message.Value().CString();
    auto messageSize = static_cast<unsigned int>(stringSize);
    if (popped == nullptr) {
      code = call(nullptr, message.Value().Data(), messageSize);
    } else if (!services.ToAnsi(static_cast<const Char*>(popped->text), directory.Value().Data(),
                                stringSize * 2 + 1)) {
      code = LIBPATH_NO_DIRECTORY;
      messageText = kNotAnsiMessage;
    } else {
      code = call(directory.Value().CString(), message.Value().Data(), messageSize);
    }
  }
  if (popped != nullptr) {
    services.FreeEntry(popped);
  }
  const std::array<char, 2> codeText = {static_cast<char>('0' + code), '\0'};
  if (PushNsisText(top, stringSize, services, messageText)) {
    PushNsisText(top, stringSize, services, codeText.data());
  }
}

}  // namespace libpath
