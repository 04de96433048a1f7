#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/encoding.h"
#include "common/interface.h"

namespace libpath {

// The caller's memory for a message. What is written is always NUL-terminated within it, cut
// before a character that does not fit whole, and nothing is written past it. It needs no memory
// of its own, so that running out of memory can be told too.
class MessageSink : public Interface {
 public:
  // The parts one after the other, in place of what the buffer held.
  virtual void Write(std::initializer_list<std::string_view> parts) = 0;
};

// `size` bytes of the ANSI code page, none when `size` is 0 or `bytes` is null.
class MessageBuffer final : public MessageSink {
 public:
  // The encoding is kept by value: a buffer often outlives the expression that names it.
  MessageBuffer(char* bytes, std::size_t size, Encoding encoding)
      : bytes_(bytes), size_(bytes == nullptr ? 0 : size), encoding_(encoding) {}

  void Write(std::initializer_list<std::string_view> parts) override;

 private:
  char* bytes_;
  std::size_t size_;
  Encoding encoding_;
};

// `size` UTF-16 units, none when `size` is 0 or `units` is null, for parts in unit bytes
// (common/unit_bytes.h): a Unicode caller's names come back exactly as given.
class WideMessageBuffer final : public MessageSink {
 public:
  WideMessageBuffer(char16_t* units, std::size_t size)
      : units_(units), size_(units == nullptr ? 0 : size) {}

  void Write(std::initializer_list<std::string_view> parts) override;

 private:
  char16_t* units_;
  std::size_t size_;
};

}  // namespace libpath
