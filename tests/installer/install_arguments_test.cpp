#include "installer/install_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(InstallArgumentsTest, CommandWordContainingInstallInAnyCasePasses) {
  // The tool never removes an entry: "UNINSTALL" installs as well.
  for (const char* word : {"INSTALL", "install", "InStAlL", "/INSTALL", "-install", "REINSTALLX",
                           "UNINSTALL", "\x83\x40install", "install\x83"}) {
    EXPECT_TRUE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_TRUE(IsInstallCommand(word, CodePage932())) << word;
  }
  // é (E9) of code page 1252 is a lead byte in 932.
  EXPECT_TRUE(IsInstallCommand("\xE9install\xFF", CodePage()));
}

TEST(InstallArgumentsTest, CommandWordWithoutTheSevenLettersTogetherFails) {
  // 0xC9 is an accented capital, not an I: only a to z are folded.
  for (const char* word :
       {"", "INSTAL", "UNINSTAL", "INS TALL", "IN-STALL", "\xC9NSTALL", "REMOVE", "INST\xC1LL"}) {
    EXPECT_FALSE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

TEST(InstallArgumentsTest, AnIOrAnIInsideADoubleByteCharacterIsNoLetter) {
  // 0x83 leads a two-byte character whose second byte here is "i" or "I".
  for (const char* word : {"\x83iNSTALL", "\x83INSTALL", "x\x83INSTALL"}) {
    EXPECT_TRUE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

TEST(InstallArgumentsTest, NormalisationDropsOneTrailingBackslashFromLongerTexts) {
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

TEST(InstallArgumentsTest, TheSecondByteOfADoubleByteCharacterIsNoBackslash) {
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
