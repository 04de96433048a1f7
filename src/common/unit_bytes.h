#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace libpath {

// Unit bytes: a Unicode caller's UTF-16 text as bytes, this library's own form, so that the edits
// made for the ANSI code page serve it too, unit for unit. A unit below 0x80 is the one byte of
// the same value, and every other unit is three bytes, 0xC0 to 0xCF and then two from 0x80 to
// 0xBF. It is no standard encoding and never leaves the library: text is turned into it where a
// call comes in, and back where it goes out. No byte of those is below 0x80, so
// ';', '\' and the letters a to z are found and case-folded as in a single-byte code page, and
// two texts have the same bytes exactly where they have the same units, surrogates paired or not.

// The bytes that a unit from 0x80 up takes, the most that any unit takes.
inline constexpr std::size_t kMostBytesPerUnit = 3;

Result<Text> UnitBytesOfUtf16(std::u16string_view units);

// The unit whose bytes start at `pos`, and in `length` their count. A byte that starts no
// unit's bytes stands for U+FFFD, one byte long.
char16_t Utf16UnitAt(std::string_view bytes, std::size_t pos, std::size_t& length);

// The count of units whose bytes UnitBytesOfUtf16 made `bytes`.
std::size_t Utf16Length(std::string_view bytes);

// The units of bytes that UnitBytesOfUtf16 made, or of parts of them cut at bytes below 0x80.
Result<WideText> Utf16OfUnitBytes(std::string_view bytes);

// ASCII text, NUL included, as UTF-16, made when the program is compiled.
template <std::size_t Length>
constexpr std::array<char16_t, Length> Utf16OfAscii(
    const char (&text)[Length]) {  // NOLINT(*-avoid-c-arrays)
  std::array<char16_t, Length> units{};
  for (std::size_t index = 0; index < Length; ++index) {
    units.at(index) = static_cast<char16_t>(text[index]);
  }
  return units;
}

}  // namespace libpath
