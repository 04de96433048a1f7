#include "shell/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

TEST(ErrorReportTest, NamesClassModuleAddressAndMessageEndedWithAFullStop) {
  EXPECT_EQ(FormatErrorReport("ERegistryException", "C:\\Tools\\libpath.exe", 0x1A2B,
                              "Invalid data type for 'SearchPath'"),
            "Exception ERegistryException in module libpath.exe at 00001A2B.\n"
            "Invalid data type for 'SearchPath'.");
}

TEST(ErrorReportTest, AddsAFullStopOnlyToANonEmptyMessageWithoutOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Out of memory", "Out of memory."},
      {"Done.", "Done."},
      {"", ""},
      {"Ends in quote'", "Ends in quote'."},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(FormatErrorReport("E", "m.exe", 0, message),
              "Exception E in module m.exe at 00000000.\n" + shown);
  }
}

TEST(ErrorReportTest, ShowsTheAddressAsEightUpperCaseHexDigits) {
  EXPECT_EQ(FormatErrorReport("E", "m", 0xDEADBEEF, "x"),
            "Exception E in module m at DEADBEEF.\nx.");
  EXPECT_EQ(FormatErrorReport("E", "m", 0xF, "x"), "Exception E in module m at 0000000F.\nx.");
}

TEST(ErrorReportTest, TakesTheFileNameAfterTheLastBackslashCutTo63Characters) {
  const std::string longName = std::string(70, 'n') + ".exe";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"libpath.exe", "libpath.exe"},
      {"C:\\a\\b\\libpath.exe", "libpath.exe"},
      {"C:\\dir/with/slash\\x.exe", "x.exe"},
      {"C:\\" + longName, longName.substr(0, 63)},
      {"", ""},
  };
  for (const auto& [path, name] : cases) {
    EXPECT_EQ(FormatErrorReport("E", path, 0, "m"),
              "Exception E in module " + name + " at 00000000.\nm.")
        << path;
  }
}

}  // namespace
}  // namespace libpath
