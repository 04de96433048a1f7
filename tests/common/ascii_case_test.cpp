#include "common/ascii_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(AsciiCaseTest, OnlyTheFiftyTwoLettersMatchAByteOtherThanThemselves) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                     Encoding()));
  std::string matchingOthers;
  for (int code = 0; code < 256; ++code) {
    for (int other = 0; other < 256; ++other) {
      const std::string left(1, static_cast<char>(code));
      const std::string right(1, static_cast<char>(other));
      if (other != code && EqualIgnoringAsciiCase(left, right, Encoding())) {
        matchingOthers += left;
        break;
      }
    }
  }
  EXPECT_EQ(matchingOthers, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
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
    EXPECT_EQ(EqualIgnoringAsciiCase(c.left, c.right, Encoding()), c.singleByte)
        << c.left << " / " << c.right;
    EXPECT_EQ(EqualIgnoringAsciiCase(c.left, c.right, CodePage932()), c.doubleByte)
        << c.left << " / " << c.right;
    EXPECT_EQ(EqualIgnoringAsciiCase(c.right, c.left, CodePage932()), c.doubleByte)
        << c.right << " / " << c.left;
  }
}

}  // namespace
}  // namespace libpath
