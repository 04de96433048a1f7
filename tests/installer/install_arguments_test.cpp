#include "installer/install_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

TEST(InstallArgumentsTest, CommandWordContainingInstallInAnyCasePasses) {
  for (const char* word :
       {"INSTALL", "install", "InStAlL", "/INSTALL", "-install", "REINSTALLX", "\xE9install\xFF"}) {
    EXPECT_TRUE(IsInstallCommand(word)) << word;
  }
}

TEST(InstallArgumentsTest, CommandWordWithoutTheSevenLettersTogetherFails) {
  // 0xC9 is an accented capital, not an I: only a to z are folded.
  for (const char* word :
       {"", "INSTAL", "UNINSTAL", "INS TALL", "IN-STALL", "\xC9NSTALL", "REMOVE", "INST\xC1LL"}) {
    EXPECT_FALSE(IsInstallCommand(word)) << word;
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
    EXPECT_EQ(NormaliseDirectory(directory), normalised) << directory;
  }
}

}  // namespace
}  // namespace libpath
