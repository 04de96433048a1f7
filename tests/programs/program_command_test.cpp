#include "programs/program_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/code_page_932.h"
#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "param_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::CodePage932;
using testing::FakeValue;
using testing::kIdeKeyPath;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegSz;

TEST(InstallCommandTest, CommandWordContainingInstallInAnyCasePasses) {
  // Any word that holds it asks for an install, "UNINSTALL" too: libpath-remove.exe is the
  // program that takes a directory out.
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

// A program run on a command line against the fixture's registry and lock.
class ProgramRunTest : public testing::SearchPathFixture {
 protected:
  // The class name of the error the run ended with, or "none".
  std::string RunOn(const ProgramCommand& command, const std::string& line) {
    const Result<CommandLine> commandLine = CommandLine::Split(line);
    if (commandLine.Failed()) {
      return "(command line failed)";
    }
    const MaybeError error = RunProgramCommand(command, commandLine.Value(), system);
    return error ? std::string(error->className) : "none";
  }
};

class InstallRunTest : public ProgramRunTest {
 protected:
  std::string Run(const std::string& line) { return RunOn(kLibpathProgram, line); }
};

TEST_F(InstallRunTest, EndsQuietlyWithoutTouchingTheRegistryWhenThereIsNothingToDo) {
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

class InstallRunCaseTest : public InstallRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(InstallRunCaseTest, ReadsUpdatesWritesOnceAndClosesTheKey) {
  const RunCase& run = GetParam();
  if (run.before) {
    SetSearchPath(run.before->type, run.before->data);
  }
  EXPECT_EQ(Run(run.line), "none");
  ASSERT_TRUE(SearchPath().has_value());
  EXPECT_EQ(SearchPath()->data, run.after);
  EXPECT_EQ(SearchPath()->type, run.writes ? kRegSz : run.before->type);

  // The lock is held from before the read until the key is closed.
  std::vector<std::string> expectedCalls = {kLock, "OpenKey "s + kIdeKeyPath,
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
    Runs, InstallRunCaseTest,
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

TEST_F(InstallRunTest, DoubleByteCharactersStayWholeInTheCodePageOfTheProcess) {
  // 表 (95 5C) keeps its second byte; ヂ (83 61) does not match ア (83 41).
  SetSearchPath(kRegSz, "C:\\\x83\x41;D:\\Other\0"s);
  system.codePage = CodePage932();
  EXPECT_EQ(Run("libpath INSTALL C:\\\x95\x5C"), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s);
  EXPECT_EQ(Run("libpath INSTALL C:\\\x83\x61"), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x61;C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s);
}

class RemoveRunTest : public ProgramRunTest {
 protected:
  std::string Run(const std::string& line) { return RunOn(kLibpathRemoveProgram, line); }
};

TEST_F(RemoveRunTest, WithoutADirectoryEndsQuietlyWithoutTouchingTheRegistry) {
  SetSearchPath(kRegSz, "C:\\Lib\0"s);
  for (const char* line : {"libpath-remove", "libpath-remove \"\"", "libpath-remove  \t"}) {
    EXPECT_EQ(Run(line), "none") << line;
    EXPECT_TRUE(log.empty()) << line;
  }
  EXPECT_EQ(SearchPath()->data, "C:\\Lib\0"s);
}

struct RemovalRun {
  const char* name;
  std::string line;
  std::optional<FakeValue> before;
  std::optional<FakeValue> after;  // the stored value once the run has ended
};

void PrintTo(const RemovalRun& run, std::ostream* out) { *out << run.name; }

class RemoveRunCaseTest : public RemoveRunTest, public ::testing::WithParamInterface<RemovalRun> {};

TEST_P(RemoveRunCaseTest, WritesOnlyWhatChanged) {
  const RemovalRun& run = GetParam();
  if (run.before) {
    SetSearchPath(run.before->type, run.before->data);
  }
  EXPECT_EQ(Run(run.line), "none");
  ASSERT_EQ(SearchPath().has_value(), run.after.has_value());
  if (run.after) {
    EXPECT_EQ(SearchPath()->type, run.after->type);
    EXPECT_EQ(SearchPath()->data, run.after->data);
  }
  const bool wrote = std::find(log.begin(), log.end(), "SetValue SearchPath") != log.end();
  EXPECT_EQ(wrote, run.before && run.after->data != run.before->data);
  EXPECT_EQ(log.back(), "Unlock");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RemoveRunCaseTest,
    ::testing::Values(
        RemovalRun{"TakesItOut", "libpath-remove C:\\Lib", FakeValue{kRegSz, "C:\\Lib;D:\\X\0"s},
                   FakeValue{kRegSz, "D:\\X\0"s}},
        RemovalRun{"QuotedAndNormalised", "libpath-remove \"c:\\my lib\\\" ignored",
                   FakeValue{kRegSz, "a;C:\\My Lib;b\0"s}, FakeValue{kRegSz, "a;b\0"s}},
        RemovalRun{"OnlyEntryLeavesAnEmptyValue", "libpath-remove C:\\Lib",
                   FakeValue{kRegSz, "C:\\Lib\0"s}, FakeValue{kRegSz, "\0"s}},
        RemovalRun{"ExpandWrittenBackAsText", "libpath-remove C:\\Lib",
                   FakeValue{kRegExpandSz, "C:\\Lib;%X%\0"s}, FakeValue{kRegSz, "%X%\0"s}},
        RemovalRun{"NoMatchKeepsTheType", "libpath-remove C:\\Lib",
                   FakeValue{kRegExpandSz, "C:\\Lib\\x;%X%\0"s},
                   FakeValue{kRegExpandSz, "C:\\Lib\\x;%X%\0"s}},
        // The removal never creates the value.
        RemovalRun{"MissingValueStaysMissing", "libpath-remove C:\\Lib", std::nullopt,
                   std::nullopt},
        // A command word is no command to this program: it is the directory.
        RemovalRun{"TheFirstArgumentIsTheDirectory", "libpath-remove INSTALL C:\\Lib",
                   FakeValue{kRegSz, "INSTALL;C:\\Lib\0"s}, FakeValue{kRegSz, "C:\\Lib\0"s}}),
    testing::ParamName());

TEST_F(RemoveRunTest, AnErrorEndsTheRunAndTheValueStaysAsItWas) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(Run("libpath-remove C:\\Lib"), kRegistryExceptionClass);
  EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s);
  EXPECT_EQ(log.back(), "Unlock");
}

TEST_F(RemoveRunTest, DoubleByteCharactersStayWholeInTheCodePageOfTheProcess) {
  // ヂ (83 61) does not name ア (83 41); 表 (95 5C) keeps its second byte.
  SetSearchPath(kRegSz, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s);
  system.codePage = CodePage932();
  EXPECT_EQ(Run("libpath-remove C:\\\x83\x61"), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s);
  EXPECT_EQ(Run("libpath-remove C:\\\x95\x5C"), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x41;x\0"s);
}

}  // namespace
}  // namespace libpath
