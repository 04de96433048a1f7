#include "common/ascii_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(AsciiCaseTest, UpperCasesOnlyTheLettersAToZ) {
  std::string every;
  std::string expected;
  for (int code = 0; code < 256; ++code) {
    every += static_cast<char>(code);
    expected += static_cast<char>(code >= 'a' && code <= 'z' ? code - 0x20 : code);
  }
  EXPECT_EQ(UpperCaseAscii(every, CodePage()), expected);
}

TEST(AsciiCaseTest, LeavesDoubleByteCharactersAsTheyAre) {
  // ヂ is 83 61: its second byte is an "a" only to a single-byte code page.
  EXPECT_EQ(UpperCaseAscii("c:\\\x83\x61x", CodePage932()), "C:\\\x83\x61X");
  EXPECT_EQ(UpperCaseAscii("c:\\\x83\x61x", CodePage()), "C:\\\x83\x41X");
  // A lead byte at the very end has no second byte to protect.
  EXPECT_EQ(UpperCaseAscii("a\x83", CodePage932()), "A\x83");
}

TEST(AsciiCaseTest, EqualityIgnoresOnlyTheCaseOfAToZ) {
  struct Case {
    std::string left;
    std::string right;
    bool singleByte;
    bool doubleByte;
  };
  const std::vector<Case> cases = {
      {"c:\\Lib", "C:\\LIB", true, true},
      {"", "", true, true},
      {"C:\\Lib", "C:\\Lib\\", false, false},
      {"C:\\Lib", "C:/Lib", false, false},
      {"\xE9", "\xC9", false, false},
      // '@' and '`' sit next to the letters; neither folds onto the other.
      {"@", "`", false, false},
      {"[", "{", false, false},
      // ヂ (83 61) and ア (83 41) are different characters.
      {"C:\\\x83\x61", "C:\\\x83\x41", true, false},
      {"C:\\\x83\x61x", "c:\\\x83\x61X", true, true},
      // A lead byte against a byte that is none.
      {"\x83\x41", "a\x41", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualIgnoringAsciiCase(c.left, c.right, CodePage()), c.singleByte)
        << c.left << " / " << c.right;
    EXPECT_EQ(EqualIgnoringAsciiCase(c.left, c.right, CodePage932()), c.doubleByte)
        << c.left << " / " << c.right;
    EXPECT_EQ(EqualIgnoringAsciiCase(c.right, c.left, CodePage932()), c.doubleByte)
        << c.right << " / " << c.left;
  }
}

}  // namespace
}  // namespace libpath
