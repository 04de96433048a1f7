#include "programs/application.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "param_name.h"
#include "programs/fake_process_services.h"
#include "runtime/failing_heap.h"
#include "system/fake_mutex_functions.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeProcessServices;
using testing::kRegDword;
using testing::kRegSz;

// A run of "libpath.exe INSTALL C:\Lib" against the fixture's registry and lock.
class ApplicationTest : public testing::SearchPathFixture {
 protected:
  void StoreANumber() { SetSearchPath(kRegDword, "\x05\0\0\0"s); }
  int Run() { return RunApplication(kLibpathProgram, process, windows); }

  FakeProcessServices process{"libpath.exe INSTALL C:\\Lib", log};
  testing::FakeMutexFunctions mutexes{log};
  SystemFunctions windows{.mutexes = mutexes, .ansiRegistry = &functions};
};

TEST_F(ApplicationTest, AnOrdinaryEndShowsNothingAndGivesZero) {
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(process.shown.empty());
  EXPECT_EQ(SearchPath()->data, "C:\\Lib;\0"s);
}

TEST_F(ApplicationTest, AStoreErrorIsReportedOnceTheKeyIsClosedAndTheLockReleasedAndGivesOne) {
  StoreANumber();
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(process.shown.size(), 1U);
  EXPECT_EQ(process.shown[0].title, "Application Error");
  EXPECT_EQ(process.shown[0].style, 0x2010U);
  EXPECT_TRUE(std::regex_match(
      process.shown[0].text,
      std::regex("Exception ERegistryException in module libpath\\.exe at [0-9A-F]{8}\\.\n"
                 "Invalid data type for 'SearchPath'\\.")))
      << process.shown[0].text;
  // A box waits for a person: no other run may wait for this one meanwhile.
  ASSERT_GE(log.size(), 4U);
  EXPECT_EQ(log[log.size() - 4], "CloseKey");
  EXPECT_EQ(log[log.size() - 3], "Release");
  EXPECT_EQ(log[log.size() - 2], "MessageBox");
  EXPECT_EQ(log.back(), "Close");
}

TEST_F(ApplicationTest, AValuePastWhatWindows95ToMeHoldIsReportedAndTheOldValueKept) {
  constexpr std::uint32_t kLargestValueOfWindows95 = 16300;
  functions.largestValue = kLargestValueOfWindows95;
  // With "C:\Lib;" in front and its NUL, the new value would be 16,303 bytes.
  const std::string oldValue = std::string(16295, 'x') + '\0';
  SetSearchPath(kRegSz, oldValue);

  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(process.shown.size(), 1U);
  EXPECT_TRUE(process.shown[0].text.ends_with("\nFailed to set data for 'SearchPath'."))
      << process.shown[0].text;
  EXPECT_EQ(SearchPath()->data, oldValue);
  EXPECT_EQ(SearchPath()->type, kRegSz);
}

TEST_F(ApplicationTest, WithoutMemoryEvenForTheReportThereIsNoBoxButStillOne) {
  const testing::MemoryRunsOut memoryRunsOut(0);
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(process.shown.empty());
  EXPECT_TRUE(log.empty());
}

// The error that the command below ends with.
Error programError;

std::optional<std::string_view> AnyDirectory(const CommandLine& /*commandLine*/,
                                             const Encoding& /*encoding*/) {
  return "C:\\Lib";
}
ValueToWrite EndWithTheProgramError(std::string_view /*oldValue*/, std::string_view /*directory*/,
                                    const Encoding& /*encoding*/) {
  return programError;
}
constexpr ProgramCommand kFailingCommand{AnyDirectory, EndWithTheProgramError};

struct ErrorCase {
  const char* name;
  Error error;
  std::string text;
};

void PrintTo(const ErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

class ApplicationErrorTest : public testing::SearchPathFixture,
                             public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ApplicationErrorTest, AnErrorThatEndsTheRunIsReportedAndGivesOne) {
  FakeProcessServices process("C:\\Tools\\libpath.exe INSTALL C:\\Lib", log);
  process.modulePath = "C:\\Tools\\libpath.exe";
  process.moduleBase = 0x400000;

  programError = GetParam().error;
  testing::FakeMutexFunctions mutexes;
  SystemFunctions windows{.mutexes = mutexes, .ansiRegistry = &functions};
  EXPECT_EQ(RunApplication(kFailingCommand, process, windows), 1);
  ASSERT_EQ(process.shown.size(), 1U);
  EXPECT_EQ(process.shown[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ApplicationErrorTest,
    ::testing::Values(
        // The raise site is shown relative to the module's base.
        ErrorCase{"OwnError",
                  Error{"EDemo", "Broken %s", "here", reinterpret_cast<const void*>(0x401A2C)},
                  "Exception EDemo in module libpath.exe at 00001A2C.\nBroken here."},
        ErrorCase{"OutOfMemory", kOutOfMemory,
                  "Exception EOutOfMemory in module libpath.exe at 00000000.\nOut of memory."}),
    testing::ParamName());

}  // namespace
}  // namespace libpath
