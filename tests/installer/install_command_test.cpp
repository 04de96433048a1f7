#include "installer/install_command.h"

#include <gtest/gtest.h>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using testing::CodePage932;

TEST(InstallCommandTest, CommandWordContainingInstallInAnyCasePasses) {
  // The tool never removes an entry: "UNINSTALL" installs as well.
  for (const char* word : {"INSTALL", "install", "InStAlL", "/INSTALL", "-install", "REINSTALLX",
                           "UNINSTALL", "\x83\x40install", "install\x83"}) {
    EXPECT_TRUE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_TRUE(IsInstallCommand(word, CodePage932())) << word;
  }
  // é (E9) of code page 1252 is a lead byte in 932.
  EXPECT_TRUE(IsInstallCommand("\xE9install\xFF", CodePage()));
}

TEST(InstallCommandTest, CommandWordWithoutTheSevenLettersTogetherFails) {
  // 0xC9 is an accented capital, not an I: only a to z are folded.
  for (const char* word :
       {"", "INSTAL", "UNINSTAL", "INS TALL", "IN-STALL", "\xC9NSTALL", "REMOVE", "INST\xC1LL"}) {
    EXPECT_FALSE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

TEST(InstallCommandTest, AnIOrAnIInsideADoubleByteCharacterIsNoLetter) {
  // 0x83 leads a two-byte character whose second byte here is "i" or "I".
  for (const char* word : {"\x83iNSTALL", "\x83INSTALL", "x\x83INSTALL"}) {
    EXPECT_TRUE(IsInstallCommand(word, CodePage())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

}  // namespace
}  // namespace libpath
