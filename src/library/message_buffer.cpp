#include "library/message_buffer.h"

#include <algorithm>

#include "common/unit_bytes.h"

namespace libpath {

void MessageBuffer::Write(std::initializer_list<std::string_view> parts) {
  if (size_ == 0) {
    return;
  }
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    for (std::size_t pos = 0; pos < part.size();) {
      const std::size_t characterLength = encoding_.CharacterLength(part, pos);
      if (length + characterLength > size_ - 1) {
        bytes_[length] = '\0';
        return;
      }
      std::copy_n(part.data() + pos, characterLength, bytes_ + length);
      length += characterLength;
      pos += characterLength;
    }
  }
  bytes_[length] = '\0';
}

void WideMessageBuffer::Write(std::initializer_list<std::string_view> parts) {
  if (size_ == 0) {
    return;
  }
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    for (std::size_t pos = 0, step = 0; pos < part.size(); pos += step) {
      if (length == size_ - 1) {
        // A pair of surrogates is one character, never split.
        if (length > 0 && (units_[length - 1] & 0xFC00U) == 0xD800) {
          --length;
        }
        units_[length] = u'\0';
        return;
      }
      units_[length++] = Utf16UnitAt(part, pos, step);
    }
  }
  units_[length] = u'\0';
}

}  // namespace libpath
