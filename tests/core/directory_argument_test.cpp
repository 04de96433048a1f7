#include "core/directory_argument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(DirectoryArgumentTest, NormalisationDropsOneTrailingBackslashFromLongerTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Lib", "C:\\Lib"},
      {"C:\\Lib\\", "C:\\Lib"},
      {"C:\\", "C:\\"},
      {"C:\\A\\", "C:\\A"},
      {"C:\\Lib\\\\", "C:\\Lib\\"},
      {"\\\\\\", "\\\\\\"},
      {"\\\\\\\\", "\\\\\\"},
      {"x", "x"},
      {"C:/Lib/", "C:/Lib/"},
      {"c:\\lib\\ ", "c:\\lib\\ "},
  };
  for (const auto& [directory, normalised] : cases) {
    EXPECT_EQ(NormaliseDirectory(directory, CodePage()), normalised) << directory;
    EXPECT_EQ(NormaliseDirectory(directory, CodePage932()), normalised) << directory;
  }
}

TEST(DirectoryArgumentTest, TheSecondByteOfADoubleByteCharacterIsNoBackslash) {
  // 表 is 95 5C.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\\x95\x5C", "C:\\\x95\x5C"},
      {"C:\\\x95\x5C\\", "C:\\\x95\x5C"},
      {"\x95\x5C\x95\x5C", "\x95\x5C\x95\x5C"},
      // Only a walk from the start tells: 81 81 is one character, 81 5C another.
      {"\x81\x81\x81\\", "\x81\x81\x81\\"},
      {"\x81\x81\x81\x81\\", "\x81\x81\x81\x81"},
  };
  for (const auto& [directory, normalised] : cases) {
    EXPECT_EQ(NormaliseDirectory(directory, CodePage932()), normalised) << directory;
  }
  EXPECT_EQ(NormaliseDirectory("C:\\\x95\x5C", CodePage()), "C:\\\x95");
}

}  // namespace
}  // namespace libpath
