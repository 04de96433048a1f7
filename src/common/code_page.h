#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace libpath {

// The lead bytes of the system's ANSI code page. In a double-byte code page such as 932 a lead
// byte and the byte after it form one character, whose second byte may look like a backslash or
// a letter; in a single-byte code page there are none and every byte is a character.
class CodePage {
 public:
  // A single-byte code page.
  CodePage() = default;

  template <typename IsLeadByte>
  static CodePage WithLeadBytes(IsLeadByte isLeadByte) {
    CodePage codePage;
    unsigned char code = 0;
    for (bool& isLead : codePage.leadBytes_) {
      isLead = isLeadByte(code++);
    }
    return codePage;
  }
  // Bytes of UTF-16 (common/utf16_bytes.h), a Unicode caller's text: no lead bytes either, and
  // the caller counts a unit from 0x80 up, three bytes here, as one character.
  static CodePage OfUtf16Bytes() {
    CodePage codePage;
    codePage.utf16Bytes_ = true;
    return codePage;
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
  [[nodiscard]] bool HoldsUtf16Bytes() const { return utf16Bytes_; }

 private:
  std::array<bool, 256> leadBytes_{};
  bool utf16Bytes_ = false;
};

}  // namespace libpath
