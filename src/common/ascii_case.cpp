#include "common/ascii_case.h"

#include <algorithm>

namespace libpath {

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = UpperCaseAscii(c);
  }
  return upper;
}

bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return UpperCaseAscii(a) == UpperCaseAscii(b); });
}

}  // namespace libpath
