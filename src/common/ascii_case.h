#pragma once

#include <string_view>

#include "common/encoding.h"

namespace libpath {

// The letters A to Z as a to z; every other byte as it is.
constexpr char FoldedAsciiLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the two texts differ at most in the case of the letters a to z that are characters
// of their own. No other byte is folded, those from 0x80 up included, so the result never depends
// on the locale.
bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right,
                            const Encoding& encoding);

}  // namespace libpath
