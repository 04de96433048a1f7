#pragma once

#include <string>
#include <string_view>

#include "common/code_page.h"

namespace libpath {

// Upper-cases the letters a to z only. Every other byte, including those from 0x80 up, is kept,
// so the result never depends on the locale.
constexpr char UpperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Upper-cases the letters a to z of the text; a double-byte character stays as it is, even where
// its second byte looks like a letter.
std::string UpperCaseAscii(std::string_view text, const CodePage& codePage);

// True when the two texts differ at most in the case of the letters a to z that are characters
// of their own.
bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right,
                            const CodePage& codePage);

}  // namespace libpath
