#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/error.h"

namespace libpath {

// Bytes of the ANSI code page owned by one object, always followed by a NUL so that Win32 can
// take them as a C string. Memory comes from the process heap; running out is an error to report.
class Text {
 public:
  // The empty text, which owns no memory.
  Text() = default;
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  Text(Text&& other) noexcept;
  Text& operator=(Text&& other) noexcept;

  // `length` bytes to be filled in by the caller.
  static Result<Text> OfLength(std::size_t length);
  // The parts one after the other.
  static Result<Text> Concatenate(std::initializer_list<std::string_view> parts);

  [[nodiscard]] char* Data() { return bytes_; }
  [[nodiscard]] const char* CString() const { return bytes_ == nullptr ? "" : bytes_; }
  [[nodiscard]] std::size_t Length() const { return length_; }
  [[nodiscard]] std::string_view View() const { return {CString(), length_}; }
  // Keeps the first `length` bytes, at most as many as there are.
  void Truncate(std::size_t length);

 private:
  char* bytes_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace libpath
