#include "common/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(CodePageTest, TellsWhetherTheLastByteIsACharacterOfItsOwn) {
  struct Case {
    std::string text;
    bool singleByte;
    bool doubleByte;
  };
  const std::vector<Case> cases = {
      {"", false, false},
      {"C:\\", true, true},
      {"C:\\\x95\x5C", true, false},      // 表: its second byte is 0x5C
      {"C:\\\x95\x5C\\", true, true},     // 表 and a backslash
      {"\x95\x5C\x95\x5C", true, false},  // two whole characters
      {"\x95", true, true},               // a lead byte with nothing after it stands alone
      {"a\x81\x81\x81", true, true},      // lead, trail (itself a lead byte value), lead
      {"a\x81\x81\x81\x81", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encoding().EndsWithWholeCharacter(c.text), c.singleByte) << c.text;
    EXPECT_EQ(CodePage932().EndsWithWholeCharacter(c.text), c.doubleByte) << c.text;
  }
}

TEST(CodePageTest, ASingleByteCodePageHasNoLeadBytes) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_FALSE(Encoding().IsLeadByte(static_cast<char>(code))) << code;
  }
  EXPECT_TRUE(CodePage932().IsLeadByte('\x81'));
  EXPECT_TRUE(CodePage932().IsLeadByte('\xFC'));
  EXPECT_FALSE(CodePage932().IsLeadByte('\xA0'));
  EXPECT_FALSE(CodePage932().IsLeadByte('\\'));
}

}  // namespace
}  // namespace libpath
