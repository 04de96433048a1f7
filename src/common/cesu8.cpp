#include "common/cesu8.h"

#include <algorithm>
#include <cstdint>

namespace libpath {
namespace {

bool IsFollowingByte(std::uint8_t byte) { return (byte & 0xC0U) == 0x80; }

std::size_t LengthOfUnit(char16_t unit) { return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; }

}  // namespace

Result<Text> Cesu8OfUtf16(std::u16string_view units) {
  std::size_t length = 0;
  for (const char16_t unit : units) {
    length += LengthOfUnit(unit);
  }
  Result<Text> text = Text::OfLength(length);
  if (text.Failed()) {
    return text;
  }
  auto* out = reinterpret_cast<std::uint8_t*>(text.Value().Data());
  for (const char16_t unit : units) {
    const std::size_t unitLength = LengthOfUnit(unit);
    if (unitLength == 1) {
      *out++ = static_cast<std::uint8_t>(unit);
      continue;
    }
    // The lead byte: 110xxxxx for two bytes, 1110xxxx for three; then 10xxxxxx each.
    const unsigned shift = 6U * static_cast<unsigned>(unitLength - 1);
    *out++ = static_cast<std::uint8_t>((unitLength == 2 ? 0xC0U : 0xE0U) | (unit >> shift));
    for (unsigned following = shift; following > 0; following -= 6) {
      *out++ = static_cast<std::uint8_t>(0x80U | ((unit >> (following - 6U)) & 0x3FU));
    }
  }
  return text;
}

char16_t Utf16UnitAt(std::string_view bytes, std::size_t pos, std::size_t& length) {
  const auto lead = static_cast<std::uint8_t>(bytes[pos]);
  length = 1;
  if (lead < 0x80) {
    return lead;
  }
  const std::size_t unitLength = (lead & 0xE0U) == 0xC0 ? 2 : (lead & 0xF0U) == 0xE0 ? 3 : 0;
  if (unitLength == 0 || bytes.size() - pos < unitLength) {
    return u'\uFFFD';
  }
  unsigned unit = lead & (unitLength == 2 ? 0x1FU : 0x0FU);
  for (std::size_t following = 1; following < unitLength; ++following) {
    const auto byte = static_cast<std::uint8_t>(bytes[pos + following]);
    if (!IsFollowingByte(byte)) {
      return u'\uFFFD';
    }
    unit = (unit << 6U) | (byte & 0x3FU);
  }
  // Only the shortest form is a unit's: a longer one would make a NUL, ';' or a letter, or a
  // second spelling of a unit, out of bytes that hold none.
  if (LengthOfUnit(static_cast<char16_t>(unit)) != unitLength) {
    return u'\uFFFD';
  }
  length = unitLength;
  return static_cast<char16_t>(unit);
}

std::size_t Utf16Length(std::string_view bytes) {
  // Every unit's bytes but the first are following bytes.
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
    return !IsFollowingByte(static_cast<std::uint8_t>(byte));
  }));
}

Result<WideText> Utf16OfCesu8(std::string_view bytes) {
  std::size_t length = 0;
  for (std::size_t pos = 0, step = 0; pos < bytes.size(); pos += step) {
    Utf16UnitAt(bytes, pos, step);
    ++length;
  }
  Result<WideText> text = WideText::OfLength(length);
  if (!text.Failed()) {
    char16_t* out = text.Value().Data();
    for (std::size_t pos = 0, step = 0; pos < bytes.size(); pos += step) {
      *out++ = Utf16UnitAt(bytes, pos, step);
    }
  }
  return text;
}

}  // namespace libpath
