#include "common/unit_bytes.h"

#include <algorithm>
#include <cstdint>

namespace libpath {
namespace {

bool IsFollowingByte(std::uint8_t byte) { return (byte & 0xC0U) == 0x80; }

}  // namespace

Result<Text> UnitBytesOfUtf16(std::u16string_view units) {
  std::size_t length = 0;
  for (const char16_t unit : units) {
    length += unit < 0x80 ? 1 : kMostBytesPerUnit;
  }
  Result<Text> text = Text::OfLength(length);
  if (text.Failed()) {
    return text;
  }
  auto* out = reinterpret_cast<std::uint8_t*>(text.Value().Data());
  for (const char16_t unit : units) {
    if (unit < 0x80) {
      *out++ = static_cast<std::uint8_t>(unit);
    } else {
      *out++ = static_cast<std::uint8_t>(0xC0U | (unit >> 12U));
      *out++ = static_cast<std::uint8_t>(0x80U | ((unit >> 6U) & 0x3FU));
      *out++ = static_cast<std::uint8_t>(0x80U | (unit & 0x3FU));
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
  if ((lead & 0xF0U) != 0xC0 || bytes.size() - pos < kMostBytesPerUnit ||
      !IsFollowingByte(static_cast<std::uint8_t>(bytes[pos + 1])) ||
      !IsFollowingByte(static_cast<std::uint8_t>(bytes[pos + 2]))) {
    return u'\uFFFD';
  }
  const auto unit = static_cast<char16_t>(
      ((lead & 0x0FU) << 12U) | ((static_cast<std::uint8_t>(bytes[pos + 1]) & 0x3FU) << 6U) |
      (static_cast<std::uint8_t>(bytes[pos + 2]) & 0x3FU));
  // A unit below 0x80 is its one byte: three bytes for it would make a NUL, ';' or a letter
  // out of bytes that hold none.
  if (unit < 0x80) {
    return u'\uFFFD';
  }
  length = kMostBytesPerUnit;
  return unit;
}

std::size_t Utf16Length(std::string_view bytes) {
  // Every unit's bytes but the first are following bytes.
  return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
    return !IsFollowingByte(static_cast<std::uint8_t>(byte));
  }));
}

Result<WideText> Utf16OfUnitBytes(std::string_view bytes) {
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
