#pragma once

#include <cstddef>

#include "common/interface.h"

namespace libpath {

// One entry of an NSIS installer's stack, NSIS's stack_t: the entry below it, then its text of
// the installer's string size in characters, NUL-terminated.
template <typename Char>
struct NsisStackEntry {
  NsisStackEntry* next;
  Char text[1];  // NOLINT(*-avoid-c-arrays): NSIS's own layout.
};

// What the stack takes from Windows: the memory NSIS frees stack entries with, and the text of
// the installer (ANSI or wide) turned into the ANSI code page and back.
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

// What Pop found on top of the stack.
enum class NsisPop {
  Empty,    // no entry: nothing was taken
  Taken,    // an entry, taken off
  NotAnsi,  // an entry, taken off, whose text the ANSI code page cannot hold
};

// The stack that NSIS hands a plugin function (its stacktop and g_stringsize), whose texts the
// plugin reads and writes in the ANSI code page.
template <typename Char>
class NsisStack {
 public:
  NsisStack(NsisStackEntry<Char>** top, int stringSize, NsisPluginServices<Char>& services)
      : top_(top), stringSize_(static_cast<std::size_t>(stringSize)), services_(services) {}

  // The installer's string size, in characters.
  [[nodiscard]] std::size_t StringSize() const { return stringSize_; }

  // Takes the top entry off and frees it; its text goes NUL-terminated into `ansi` of `size`
  // bytes, or nowhere when `ansi` is null.
  NsisPop Pop(char* ansi, std::size_t size) {
    NsisStackEntry<Char>* const entry = *top_;
    if (entry == nullptr) {
      return NsisPop::Empty;
    }
    *top_ = entry->next;
    const bool taken =
        ansi == nullptr || services_.ToAnsi(static_cast<const Char*>(entry->text), ansi, size);
    services_.FreeEntry(entry);
    return taken ? NsisPop::Taken : NsisPop::NotAnsi;
  }

  // Pushes the ANSI text as one entry of the string size; false when no memory is left for it,
  // and the stack is as it was.
  bool Push(const char* text) {
    void* memory =
        services_.AllocateEntry(sizeof(NsisStackEntry<Char>) + stringSize_ * sizeof(Char));
    if (memory == nullptr) {
      return false;
    }
    auto* entry = static_cast<NsisStackEntry<Char>*>(memory);
    services_.FromAnsi(text, static_cast<Char*>(entry->text), stringSize_);
    entry->next = *top_;
    *top_ = entry;
    return true;
  }

 private:
  NsisStackEntry<Char>** top_;
  std::size_t stringSize_;
  NsisPluginServices<Char>& services_;
};

}  // namespace libpath
