#pragma once

#include <string>
#include <string_view>

namespace libpath {

// Upper-cases the letters a to z only. Every other byte, including those from 0x80 up, is kept,
// so the result never depends on the locale or the code page.
constexpr char UpperCaseAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

std::string UpperCaseAscii(std::string_view text);

// True when the two texts differ at most in the case of the letters a to z.
bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right);

}  // namespace libpath
