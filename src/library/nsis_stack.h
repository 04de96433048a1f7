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
  Empty,  // no entry: nothing was taken
  Taken,  // an entry, taken off
};

// The stack that NSIS hands a plugin function (its stacktop and g_stringsize).
template <typename Char>
class NsisStack {
 public:
  NsisStack(NsisStackEntry<Char>** top, int stringSize, NsisPluginServices<Char>& services)
      : top_(top), stringSize_(static_cast<std::size_t>(stringSize)), services_(services) {}

  // The installer's string size, in characters.
  [[nodiscard]] std::size_t StringSize() const { return stringSize_; }

  // Takes the top entry off and frees it; its text goes as it is, NUL-terminated and cut to fit,
  // into `out` of `size` characters, or nowhere when `out` is null.
  NsisPop Pop(Char* out, std::size_t size) {
    NsisStackEntry<Char>* const entry = *top_;
    if (entry == nullptr) {
      return NsisPop::Empty;
    }
    *top_ = entry->next;
    if (out != nullptr) {
      CopyText(static_cast<const Char*>(entry->text), out, size);
    }
    services_.FreeEntry(entry);
    return NsisPop::Taken;
  }

  // Pushes the ANSI text as one entry of the string size, cut to fit; false when no memory is
  // left for it, and the stack is as it was.
  bool Push(const char* text) {
    NsisStackEntry<Char>* const entry = NewEntry();
    if (entry == nullptr) {
      return false;
    }
    services_.FromAnsi(text, static_cast<Char*>(entry->text), stringSize_);
    entry->next = *top_;
    *top_ = entry;
    return true;
  }

  // The same for the installer's own text, as it is.
  bool PushText(const Char* text) {
    NsisStackEntry<Char>* const entry = NewEntry();
    if (entry == nullptr) {
      return false;
    }
    CopyText(text, static_cast<Char*>(entry->text), stringSize_);
    entry->next = *top_;
    *top_ = entry;
    return true;
  }

  // True when the installer's text comes back exactly through the ANSI code page; `scratch` of
  // `size` bytes takes it there.
  bool HoldsAnsi(const Char* text, char* scratch, std::size_t size) {
    return services_.ToAnsi(text, scratch, size);
  }
  // The ANSI text in the installer's own, NUL-terminated in `out` of `size` characters.
  void FromAnsi(const char* text, Char* out, std::size_t size) {
    services_.FromAnsi(text, out, size);
  }

 private:
  // An entry with room for the string size, zeroed; null when no memory is left.
  NsisStackEntry<Char>* NewEntry() {
    return static_cast<NsisStackEntry<Char>*>(
        services_.AllocateEntry(sizeof(NsisStackEntry<Char>) + stringSize_ * sizeof(Char)));
  }

  // Copies the text into `out` of `size` characters, cut to fit and NUL-terminated.
  static void CopyText(const Char* text, Char* out, std::size_t size) {
    if (size == 0) {
      return;
    }
    std::size_t length = 0;
    for (; text[length] != Char() && length + 1 < size; ++length) {
      out[length] = text[length];
    }
    out[length] = Char();
  }

  NsisStackEntry<Char>** top_;
  std::size_t stringSize_;
  NsisPluginServices<Char>& services_;
};

}  // namespace libpath
