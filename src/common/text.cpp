#include "common/text.h"

#include <algorithm>

#include "runtime/heap.h"

namespace libpath {

Text::~Text() { FreeBytes(bytes_); }

Text::Text(Text&& other) noexcept : bytes_(other.bytes_), length_(other.length_) {
  other.bytes_ = nullptr;
  other.length_ = 0;
}

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    FreeBytes(bytes_);
    bytes_ = other.bytes_;
    length_ = other.length_;
    other.bytes_ = nullptr;
    other.length_ = 0;
  }
  return *this;
}

Result<Text> Text::OfLength(std::size_t length) {
  // The length plus its NUL must not wrap around to a small block.
  if (length == static_cast<std::size_t>(-1)) {
    return kOutOfMemory;
  }
  Text text;
  text.bytes_ = static_cast<char*>(AllocateBytes(length + 1));
  if (text.bytes_ == nullptr) {
    return kOutOfMemory;
  }
  text.length_ = length;
  text.bytes_[length] = '\0';
  return text;
}

Result<Text> Text::Concatenate(std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    if (part.size() > static_cast<std::size_t>(-1) - 1 - length) {
      return kOutOfMemory;
    }
    length += part.size();
  }
  Result<Text> text = OfLength(length);
  if (!text.Failed()) {
    char* out = text.Value().Data();
    for (const std::string_view part : parts) {
      out = std::copy(part.begin(), part.end(), out);
    }
  }
  return text;
}

void Text::Truncate(std::size_t length) {
  if (length < length_) {
    length_ = length;
    bytes_[length] = '\0';
  }
}

}  // namespace libpath
