#include "common/encoding.h"

namespace libpath {

bool Encoding::EndsWithWholeCharacter(std::string_view text) const {
  // Only a walk from the start tells a trail byte from a character: both may have any value.
  std::size_t pos = 0;
  while (pos + 1 < text.size()) {
    pos += CharacterLength(text, pos);
  }
  return pos + 1 == text.size();
}

}  // namespace libpath
