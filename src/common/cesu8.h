#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace libpath {

// A Unicode caller's UTF-16 text in CESU-8, the form in which the edits made for the ANSI code
// page serve it too: each unit is encoded on its own as UTF-8 encodes a code point, so a
// surrogate, paired or alone, takes three bytes. A unit below 0x80 is the one byte of the same
// value and every other unit's bytes are all 0x80 or more, so ';', '\' and the letters a to z
// are found and case-folded as in a single-byte code page, and two texts have the same bytes
// exactly where they have the same units.

// The bytes that a unit from 0x800 up takes, the most that any unit takes.
inline constexpr std::size_t kMostBytesPerUnit = 3;

Result<Text> Cesu8OfUtf16(std::u16string_view units);

// The unit whose bytes start at `pos`, and in `length` their count. A byte that starts no
// unit's bytes, or starts more bytes than its unit takes, stands for U+FFFD, one byte long.
char16_t Utf16UnitAt(std::string_view bytes, std::size_t pos, std::size_t& length);

// The count of units whose CESU-8 is `bytes`.
std::size_t Utf16Length(std::string_view bytes);

// The units of CESU-8 that Cesu8OfUtf16 made, or of parts of it cut at bytes below 0x80.
Result<WideText> Utf16OfCesu8(std::string_view bytes);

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
