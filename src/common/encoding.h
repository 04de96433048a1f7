#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace libpath {

// How a caller's text is encoded, as far as the edits need to know: the system's ANSI code page
// with its lead bytes, or unit bytes (common/unit_bytes.h) for a Unicode caller. In a double-byte
// code page such as 932 a lead byte and the byte after it form one character, whose second byte may
// look like a backslash or a letter; a single-byte code page and unit bytes have no lead bytes.
class Encoding {
 public:
  // A single-byte ANSI code page.
  Encoding() = default;

  // An ANSI code page with the lead bytes that `isLeadByte` tells.

  template <typename IsLeadByte>
  static Encoding WithLeadBytes(IsLeadByte isLeadByte) {
    Encoding encoding;
    unsigned char code = 0;
    for (bool& isLead : encoding.leadBytes_) {
      isLead = isLeadByte(code++);
    }
    return encoding;
  }
  // Unit bytes: no lead bytes either, and the caller counts a UTF-16 unit, one or three bytes
  // here, as one character.
  static Encoding UnitBytes() {
    Encoding encoding;
    encoding.unitBytes_ = true;
    return encoding;
  }

  [[nodiscard]] bool IsLeadByte(char c) const {
    // Every byte value has its entry.
    return leadBytes_[static_cast<unsigned char>(c)];  // NOLINT(*-constant-array-index)
  }
  // The byte count of the character that starts at `pos`: 2 for a lead byte with a byte after it,
  // else 1.
  [[nodiscard]] std::size_t CharacterLength(std::string_view text, std::size_t pos) const {
    return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
  }
  // True when the text's last byte is a character of its own, not the second byte of one.
  [[nodiscard]] bool EndsWithWholeCharacter(std::string_view text) const;
  [[nodiscard]] bool IsUnitBytes() const { return unitBytes_; }

 private:
  std::array<bool, 256> leadBytes_{};
  bool unitBytes_ = false;
};

}  // namespace libpath
