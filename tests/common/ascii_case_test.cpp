#include "common/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace libpath {
namespace {

TEST(AsciiCaseTest, UpperCasesOnlyTheLettersAToZ) {
  std::string every;
  std::string expected;
  for (int code = 0; code < 256; ++code) {
    every += static_cast<char>(code);
    expected += static_cast<char>(code >= 'a' && code <= 'z' ? code - 0x20 : code);
  }
  EXPECT_EQ(UpperCaseAscii(every), expected);
}

TEST(AsciiCaseTest, EqualityIgnoresOnlyTheCaseOfAToZ) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("c:\\Lib", "C:\\LIB"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
  EXPECT_FALSE(EqualIgnoringAsciiCase("C:\\Lib", "C:\\Lib\\"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("C:\\Lib", "C:/Lib"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xE9", "\xC9"));
  // '@' and '`' sit next to the letters; neither folds onto the other.
  EXPECT_FALSE(EqualIgnoringAsciiCase("@", "`"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("[", "{"));
}

}  // namespace
}  // namespace libpath
