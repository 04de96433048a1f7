#pragma once

#include <string_view>

#include "common/code_page.h"

namespace libpath {

// Upper-cases the letters a to z only. Every other byte, including those from 0x80 up, is kept,
// so the result never depends on the locale.
constexpr char UpperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// True when the two texts differ at most in the case of the letters a to z that are characters
// of their own.
bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right,
                            const CodePage& codePage);

}  // namespace libpath
