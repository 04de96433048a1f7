#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/error.h"

namespace libpath {

// Characters owned by one object, always followed by a NUL so that Win32 can take them as a C
// string: bytes of the ANSI code page (Text) or UTF-16 units (WideText). Memory comes from the
// process heap; running out is an error to report.
template <typename Char>
class BasicText {
 public:
  using StringView = std::basic_string_view<Char>;

  // The empty text, which owns no memory.
  BasicText() = default;
  ~BasicText();
  BasicText(const BasicText&) = delete;
  BasicText& operator=(const BasicText&) = delete;
  BasicText(BasicText&& other) noexcept;
  BasicText& operator=(BasicText&& other) noexcept;

  // `length` characters to be filled in by the caller.
  static Result<BasicText> OfLength(std::size_t length);
  // The parts one after the other.
  static Result<BasicText> Concatenate(std::initializer_list<StringView> parts);

  [[nodiscard]] Char* Data() { return characters_; }
  [[nodiscard]] const Char* CString() const {
    return characters_ == nullptr ? &kEmpty[0] : characters_;
  }
  [[nodiscard]] std::size_t Length() const { return length_; }
  [[nodiscard]] StringView View() const { return {CString(), length_}; }
  // Keeps the first `length` characters, at most as many as there are.
  void Truncate(std::size_t length);

 private:
  // The empty text's NUL.
  // NOLINTNEXTLINE(*-avoid-c-arrays,bugprone-dynamic-static-initializers): a constant C string
  static constexpr Char kEmpty[1] = {};

  Char* characters_ = nullptr;
  std::size_t length_ = 0;
};

using Text = BasicText<char>;
using WideText = BasicText<char16_t>;

extern template class BasicText<char>;
extern template class BasicText<char16_t>;

}  // namespace libpath
