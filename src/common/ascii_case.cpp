#include "common/ascii_case.h"

namespace libpath {

bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right,
                            const Encoding& encoding) {
  if (left.size() != right.size()) {
    return false;
  }
  for (std::size_t pos = 0; pos < left.size();) {
    if (encoding.CharacterLength(left, pos) == 2) {
      // A lead byte differs from every byte that folding makes, so the other text's
      // character must be the same two bytes.
      if (left[pos] != right[pos] || left[pos + 1] != right[pos + 1]) {
        return false;
      }
      pos += 2;
    } else {
      if (FoldedAsciiLetter(left[pos]) != FoldedAsciiLetter(right[pos])) {
        return false;
      }
      ++pos;
    }
  }
  return true;
}

}  // namespace libpath
