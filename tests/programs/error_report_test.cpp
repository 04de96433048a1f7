#include "programs/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/failing_heap.h"

namespace libpath {
namespace {

constexpr std::uintptr_t kModuleBase = 0x400000;

// The report of an error of class E with this message, raised at `address`.
std::string Report(const char* messageTemplate, const char* argument,
                   std::string_view modulePath = "m.exe", std::uintptr_t address = 0) {
  const Error error{"E", messageTemplate, argument,
                    reinterpret_cast<const void*>(address)};  // NOLINT(performance-no-int-to-ptr)
  const Result<Text> report = FormatErrorReport(error, modulePath, kModuleBase);
  return report.Failed() ? "(failed)" : std::string(report.Value().View());
}

TEST(ErrorReportTest, NamesClassModuleAddressAndMessageEndedWithAFullStop) {
  const Error error{"ERegistryException", "Invalid data type for '%s'", "SearchPath",
                    // NOLINTNEXTLINE(performance-no-int-to-ptr)
                    reinterpret_cast<const void*>(kModuleBase + 0x1A2B)};
  const Result<Text> report = FormatErrorReport(error, "C:\\Tools\\libpath.exe", kModuleBase);
  ASSERT_FALSE(report.Failed());
  EXPECT_EQ(report.Value().View(),
            "Exception ERegistryException in module libpath.exe at 00001A2B.\n"
            "Invalid data type for 'SearchPath'.");
}

TEST(ErrorReportTest, ShowsTheOffsetFromTheModuleBaseAsEightUpperCaseHexDigits) {
  EXPECT_EQ(Report("x", "", "m", kModuleBase + 0xF), "Exception E in module m at 0000000F.\nx.");
  EXPECT_EQ(Report("x", "", "m", kModuleBase + 0xDEADBEEF),
            "Exception E in module m at DEADBEEF.\nx.");
  // An unknown raise site is no offset at all.
  EXPECT_EQ(Report("x", "", "m", 0), "Exception E in module m at 00000000.\nx.");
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
    EXPECT_EQ(Report("m", "", path), "Exception E in module " + name + " at 00000000.\nm.") << path;
  }
}

TEST(ErrorReportTest, RunningOutOfMemoryGivesNoText) {
  const testing::MemoryRunsOut memoryRunsOut(0);
  EXPECT_EQ(Report("m", ""), "(failed)");
}

}  // namespace
}  // namespace libpath
