#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/code_page.h"

namespace libpath {

// The caller's memory for a message: `size` bytes, none when `size` is 0 or `bytes` is null.
// What is written is always NUL-terminated within it, cut before a character that does not fit
// whole, and nothing is written past it. It needs no memory of its own, so that running out of
// memory can be told too.
class MessageBuffer {
 public:
  // The code page is kept by value: a buffer often outlives the expression that names it.
  MessageBuffer(char* bytes, std::size_t size, CodePage codePage)
      : bytes_(bytes), size_(bytes == nullptr ? 0 : size), codePage_(codePage) {}

  // The parts one after the other, in place of what the buffer held.
  void Write(std::initializer_list<std::string_view> parts);

 private:
  char* bytes_;
  std::size_t size_;
  CodePage codePage_;
};

}  // namespace libpath
