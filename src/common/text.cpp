#include "common/text.h"

#include <algorithm>

#include "runtime/heap.h"

namespace libpath {

template <typename Char>
BasicText<Char>::~BasicText() {
  FreeBytes(characters_);
}

template <typename Char>
BasicText<Char>::BasicText(BasicText&& other) noexcept
    : characters_(other.characters_), length_(other.length_) {
  other.characters_ = nullptr;
  other.length_ = 0;
}

template <typename Char>
BasicText<Char>& BasicText<Char>::operator=(BasicText&& other) noexcept {
  if (this != &other) {
    FreeBytes(characters_);
    characters_ = other.characters_;
    length_ = other.length_;
    other.characters_ = nullptr;
    other.length_ = 0;
  }
  return *this;
}

namespace {

// Memory for `length` characters of `characterSize` bytes, 1 or 2, and a NUL after them; null
// when none is left, or when the size in bytes would wrap around to a small block.
void* AllocateCharacters(std::size_t length, std::size_t characterSize) {
  if (length >= static_cast<std::size_t>(-1) / characterSize - 1) {
    return nullptr;
  }
  const std::size_t size = (length + 1) * characterSize;
  auto* bytes = static_cast<unsigned char*>(AllocateBytes(size));
  if (bytes != nullptr) {
    bytes[size - characterSize] = 0;
    bytes[size - 1] = 0;
  }
  return bytes;
}

}  // namespace

template <typename Char>
Result<BasicText<Char>> BasicText<Char>::OfLength(std::size_t length) {
  BasicText text;
  text.characters_ = static_cast<Char*>(AllocateCharacters(length, sizeof(Char)));
  if (text.characters_ == nullptr) {
    return kOutOfMemory;
  }
  text.length_ = length;
  return text;
}

template <typename Char>
Result<BasicText<Char>> BasicText<Char>::Concatenate(std::initializer_list<StringView> parts) {
  std::size_t length = 0;
  for (const StringView part : parts) {
    if (part.size() > static_cast<std::size_t>(-1) - 1 - length) {
      return kOutOfMemory;
    }
    length += part.size();
  }
  Result<BasicText> text = OfLength(length);
  if (!text.Failed()) {
    Char* out = text.Value().Data();
    for (const StringView part : parts) {
      out = std::copy(part.begin(), part.end(), out);
    }
  }
  return text;
}

template <typename Char>
void BasicText<Char>::Truncate(std::size_t length) {
  if (length < length_) {
    length_ = length;
    characters_[length] = Char();
  }
}

template class BasicText<char>;
template class BasicText<char16_t>;

}  // namespace libpath
