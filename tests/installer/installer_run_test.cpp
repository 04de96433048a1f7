#include "installer/installer_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/code_page_932.h"
#include "core/search_path_fixture.h"
#include "param_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeValue;

class InstallerRunTest : public testing::SearchPathFixture {
 protected:
  std::string Run(const std::string& line, const CodePage& codePage = CodePage()) {
    return RunOn(RunInstaller, line, codePage);
  }
};

TEST_F(InstallerRunTest, EndsQuietlyWithoutTouchingTheRegistryWhenThereIsNothingToDo) {
  SetSearchPath(kRegSz, "D:\\Other\0"s);
  for (const char* line :
       {"libpath", "libpath INSTALL", "libpath INSTALL \"\"", "libpath UNINSTAL C:\\Lib",
        "libpath \"INS TALL\" C:\\Lib", "libpath REMOVE C:\\Lib extra"}) {
    // Not even the lock is taken.
    EXPECT_EQ(Run(line), "none") << line;
    EXPECT_TRUE(log.empty()) << line;
  }
  EXPECT_EQ(SearchPath()->data, "D:\\Other\0"s);
}

struct RunCase {
  const char* name;
  std::string line;
  std::optional<FakeValue> before;
  std::string after;  // the stored data once the run has ended
  bool writes;
};

void PrintTo(const RunCase& testCase, std::ostream* out) { *out << testCase.name; }

class InstallerRunCaseTest : public InstallerRunTest,
                             public ::testing::WithParamInterface<RunCase> {};

TEST_P(InstallerRunCaseTest, ReadsUpdatesWritesOnceAndClosesTheKey) {
  const RunCase& run = GetParam();
  if (run.before) {
    SetSearchPath(run.before->type, run.before->data);
  }
  EXPECT_EQ(Run(run.line), "none");
  ASSERT_TRUE(SearchPath().has_value());
  EXPECT_EQ(SearchPath()->data, run.after);
  EXPECT_EQ(SearchPath()->type, run.writes ? kRegSz : run.before->type);

  // The lock is held from before the read until the key is closed.
  std::vector<std::string> expectedCalls = {kLock, "OpenKey "s + kLibraryKeyPath,
                                            "QuerySize SearchPath"};
  if (run.before && !run.before->data.empty()) {
    expectedCalls.emplace_back("QueryData SearchPath");
  }
  if (run.writes) {
    expectedCalls.emplace_back("SetValue SearchPath");
  }
  expectedCalls.emplace_back("CloseKey");
  expectedCalls.emplace_back("Unlock");
  EXPECT_EQ(log, expectedCalls);
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InstallerRunCaseTest,
    ::testing::Values(RunCase{"Prepends", "libpath INSTALL C:\\Lib",
                              FakeValue{kRegSz, "D:\\Other\0"s}, "C:\\Lib;D:\\Other\0"s, true},
                      RunCase{"MissingValue", "libpath INSTALL C:\\Lib", std::nullopt,
                              "C:\\Lib;\0"s, true},
                      RunCase{"EmptyValue", "libpath install C:\\Lib", FakeValue{kRegSz, ""},
                              "C:\\Lib;\0"s, true},
                      RunCase{"AlreadyFirst", "libpath INSTALL c:\\lib\\",
                              FakeValue{kRegSz, "C:\\LIB;x;\0"s}, "C:\\LIB;x;\0"s, false},
                      RunCase{"AlreadyFirstExpandKeepsItsType", "libpath INSTALL C:\\Lib",
                              FakeValue{kRegExpandSz, "C:\\Lib;%X%\0"s}, "C:\\Lib;%X%\0"s, false},
                      RunCase{"ExpandWrittenBackAsText", "libpath INSTALL C:\\Lib",
                              FakeValue{kRegExpandSz, "%X%\\Lib\0"s}, "C:\\Lib;%X%\\Lib\0"s, true},
                      RunCase{"MovesToFront", "libpath /install C:\\Lib x y",
                              FakeValue{kRegSz, "a;;C:\\LIB;b;\0"s}, "C:\\Lib;a;;b\0"s, true},
                      RunCase{"QuotedDirectoryNormalised", "libpath INSTALL \"C:\\My Lib\\\"",
                              FakeValue{kRegSz, "D:\\Other\0"s}, "C:\\My Lib;D:\\Other\0"s, true},
                      RunCase{"DriveRootKeepsBackslash", "libpath INSTALL C:\\",
                              FakeValue{kRegSz, "C:\0"s}, "C:\\;C:\0"s, true},
                      RunCase{"EmptyPairsAddNothing", "libpath \"\" IN\"\"STALL C:\\Lib",
                              FakeValue{kRegSz, "x\0"s}, "C:\\Lib;x\0"s, true}),
    testing::ParamName());

TEST_F(InstallerRunTest, DoubleByteCharactersStayWholeInTheCodePageOfTheProcess) {
  // 表 (95 5C) keeps its second byte; ヂ (83 61) does not match ア (83 41).
  SetSearchPath(kRegSz, "C:\\\x83\x41;D:\\Other\0"s);
  EXPECT_EQ(Run("libpath INSTALL C:\\\x95\x5C", testing::CodePage932()), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s);
  EXPECT_EQ(Run("libpath INSTALL C:\\\x83\x61", testing::CodePage932()), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x61;C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s);
}

}  // namespace
}  // namespace libpath
