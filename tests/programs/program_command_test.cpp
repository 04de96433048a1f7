#include "programs/program_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    EXPECT_TRUE(IsInstallCommand(word, Encoding())) << word;
    EXPECT_TRUE(IsInstallCommand(word, CodePage932())) << word;
  }
  // é (E9) of code page 1252 is a lead byte in 932.
  EXPECT_TRUE(IsInstallCommand("\xE9install\xFF", Encoding()));
}

TEST(InstallCommandTest, CommandWordWithoutTheSevenLettersTogetherFails) {
  // 0xC9 is an accented capital, not an I: only a to z are folded.
  for (const char* word :
       {"", "INSTAL", "UNINSTAL", "INS TALL", "IN-STALL", "\xC9NSTALL", "REMOVE", "INST\xC1LL"}) {
    EXPECT_FALSE(IsInstallCommand(word, Encoding())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

TEST(InstallCommandTest, AnIOrAnIInsideADoubleByteCharacterIsNoLetter) {
  // 0x83 leads a two-byte character whose second byte here is "i" or "I".
  for (const char* word : {"\x83iNSTALL", "\x83INSTALL", "x\x83INSTALL"}) {
    EXPECT_TRUE(IsInstallCommand(word, Encoding())) << word;
    EXPECT_FALSE(IsInstallCommand(word, CodePage932())) << word;
  }
}

// The directory each program's command line names, before it is normalised.
struct DirectoryCase {
  const char* name;
  const ProgramCommand* command;
  std::string line;
  std::optional<std::string> directory;
  bool doubleByte = false;  // in code page 932 rather than a single-byte one
};

void PrintTo(const DirectoryCase& testCase, std::ostream* out) { *out << testCase.name; }

class DirectoryOfTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryOfTest, NamesTheDirectoryOrNone) {
  const DirectoryCase& test = GetParam();
  const Result<CommandLine> commandLine = CommandLine::Split(test.line);
  ASSERT_FALSE(commandLine.Failed());
  const std::optional<std::string_view> directory =
      test.command->directoryOf(commandLine.Value(), test.doubleByte ? CodePage932() : Encoding());
  EXPECT_EQ(directory, test.directory);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DirectoryOfTest,
    ::testing::Values(
        // libpath.exe: the second argument, once the first asks for an install.
        DirectoryCase{"InstallSecondArgument", &kLibpathProgram, "libpath INSTALL C:\\Lib",
                      "C:\\Lib"},
        DirectoryCase{"InstallOnlyTheSecondArgument", &kLibpathProgram,
                      "libpath /install \"C:\\My Lib\\\" x y", "C:\\My Lib\\"},
        DirectoryCase{"InstallAnyWordHoldingIt", &kLibpathProgram, "libpath UNINSTALL C:\\Lib",
                      "C:\\Lib"},
        DirectoryCase{"InstallNoArgument", &kLibpathProgram, "libpath", std::nullopt},
        DirectoryCase{"InstallNoDirectory", &kLibpathProgram, "libpath INSTALL", std::nullopt},
        DirectoryCase{"InstallEmptyDirectory", &kLibpathProgram, "libpath INSTALL \"\"",
                      std::nullopt},
        DirectoryCase{"InstallOtherWord", &kLibpathProgram, "libpath REMOVE C:\\Lib", std::nullopt},
        DirectoryCase{"InstallWordInsideADoubleByteCharacter", &kLibpathProgram,
                      "libpath \x83INSTALL C:\\Lib", std::nullopt, true},
        DirectoryCase{"InstallWordAfterASingleByteCharacter", &kLibpathProgram,
                      "libpath \x83INSTALL C:\\Lib", "C:\\Lib"},
        // libpath-remove.exe: the first argument, whatever it says.
        DirectoryCase{"RemoveFirstArgument", &kLibpathRemoveProgram, "libpath-remove C:\\Lib x",
                      "C:\\Lib"},
        DirectoryCase{"RemoveCommandWordIsTheDirectory", &kLibpathRemoveProgram,
                      "libpath-remove INSTALL C:\\Lib", "INSTALL"},
        DirectoryCase{"RemoveDoubleByteDirectory", &kLibpathRemoveProgram,
                      "libpath-remove C:\\\x95\x5C", "C:\\\x95\x5C", true},
        DirectoryCase{"RemoveNoArgument", &kLibpathRemoveProgram, "libpath-remove", std::nullopt},
        DirectoryCase{"RemoveEmptyArgument", &kLibpathRemoveProgram, "libpath-remove \"\" \t",
                      std::nullopt}),
    testing::ParamName());

// A program run on a command line against the fixture's registry and lock.
class ProgramRunTest : public testing::SearchPathFixture {
 protected:
  // The class name of the error the run ended with, or "none".
  std::string Run(const ProgramCommand& command, const std::string& line) {
    const Result<CommandLine> commandLine = CommandLine::Split(line);
    if (commandLine.Failed()) {
      return "(command line failed)";
    }
    const MaybeError error = RunProgramCommand(command, commandLine.Value(), system);
    return error ? std::string(error->className) : "none";
  }
};

TEST_F(ProgramRunTest, EndsQuietlyWithoutTouchingTheRegistryWhenThereIsNothingToDo) {
  const std::vector<std::pair<const ProgramCommand*, const char*>> runs = {
      {&kLibpathProgram, "libpath"},
      {&kLibpathProgram, "libpath INSTALL"},
      {&kLibpathProgram, "libpath INSTALL \"\""},
      {&kLibpathProgram, "libpath UNINSTAL C:\\Lib"},
      {&kLibpathProgram, "libpath \"INS TALL\" C:\\Lib"},
      {&kLibpathProgram, "libpath REMOVE C:\\Lib extra"},
      {&kLibpathRemoveProgram, "libpath-remove"},
      {&kLibpathRemoveProgram, "libpath-remove \"\""},
      {&kLibpathRemoveProgram, "libpath-remove  \t"},
  };
  // Either program, had it acted, would have changed this value.
  SetSearchPath(kRegSz, "D:\\Other;C:\\Lib\0"s);
  for (const auto& [command, line] : runs) {
    // Not even the lock is taken.
    EXPECT_EQ(Run(*command, line), "none") << line;
    EXPECT_TRUE(log.empty()) << line;
  }
  EXPECT_EQ(SearchPath()->data, "D:\\Other;C:\\Lib\0"s);
}

// One run of either program: its command, its command line, and the stored value before and
// after it.
struct RunCase {
  const char* name;
  const ProgramCommand* command;
  std::string line;
  std::optional<FakeValue> before;
  std::optional<FakeValue> after;
  bool doubleByte = false;  // in code page 932 rather than a single-byte one
};

void PrintTo(const RunCase& testCase, std::ostream* out) { *out << testCase.name; }

class ProgramRunCaseTest : public ProgramRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ProgramRunCaseTest, ReadsEditsWritesOnlyWhatChangedAndClosesTheKey) {
  const RunCase& run = GetParam();
  if (run.before) {
    SetSearchPath(run.before->type, run.before->data);
  }
  if (run.doubleByte) {
    system.encoding = CodePage932();
  }
  EXPECT_EQ(Run(*run.command, run.line), "none");
  ASSERT_EQ(SearchPath().has_value(), run.after.has_value());
  if (run.after) {
    EXPECT_EQ(SearchPath()->type, run.after->type);
    EXPECT_EQ(SearchPath()->data, run.after->data);
  }

  // The lock is held from before the read until the key is closed; the value is written only
  // when it changes.
  const bool changes =
      run.before.has_value() != run.after.has_value() ||
      (run.before && (run.before->type != run.after->type || run.before->data != run.after->data));
  std::vector<std::string> expectedCalls = {kLock, "OpenKey "s + kIdeKeyPath,
                                            "QuerySize SearchPath"};
  if (run.before && !run.before->data.empty()) {
    expectedCalls.emplace_back("QueryData SearchPath");
  }
  if (changes) {
    expectedCalls.emplace_back("SetValue SearchPath");
  }
  expectedCalls.emplace_back("CloseKey");
  expectedCalls.emplace_back("Unlock");
  EXPECT_EQ(log, expectedCalls);
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramRunCaseTest,
    ::testing::Values(
        RunCase{"InstallPrepends", &kLibpathProgram, "libpath INSTALL C:\\Lib",
                FakeValue{kRegSz, "D:\\Other\0"s}, FakeValue{kRegSz, "C:\\Lib;D:\\Other\0"s}},
        RunCase{"InstallMissingValue", &kLibpathProgram, "libpath INSTALL C:\\Lib", std::nullopt,
                FakeValue{kRegSz, "C:\\Lib;\0"s}},
        RunCase{"InstallEmptyValue", &kLibpathProgram, "libpath install C:\\Lib",
                FakeValue{kRegSz, ""}, FakeValue{kRegSz, "C:\\Lib;\0"s}},
        RunCase{"InstallAlreadyFirst", &kLibpathProgram, "libpath INSTALL c:\\lib\\",
                FakeValue{kRegSz, "C:\\LIB;x;\0"s}, FakeValue{kRegSz, "C:\\LIB;x;\0"s}},
        RunCase{"InstallAlreadyFirstExpandKeepsItsType", &kLibpathProgram,
                "libpath INSTALL C:\\Lib", FakeValue{kRegExpandSz, "C:\\Lib;%X%\0"s},
                FakeValue{kRegExpandSz, "C:\\Lib;%X%\0"s}},
        RunCase{"InstallExpandWrittenBackAsText", &kLibpathProgram, "libpath INSTALL C:\\Lib",
                FakeValue{kRegExpandSz, "%X%\\Lib\0"s}, FakeValue{kRegSz, "C:\\Lib;%X%\\Lib\0"s}},
        RunCase{"InstallMovesToFront", &kLibpathProgram, "libpath /install C:\\Lib x y",
                FakeValue{kRegSz, "a;;C:\\LIB;b;\0"s}, FakeValue{kRegSz, "C:\\Lib;a;;b\0"s}},
        RunCase{"InstallQuotedDirectoryNormalised", &kLibpathProgram,
                "libpath INSTALL \"C:\\My Lib\\\"", FakeValue{kRegSz, "D:\\Other\0"s},
                FakeValue{kRegSz, "C:\\My Lib;D:\\Other\0"s}},
        RunCase{"InstallDriveRootKeepsBackslash", &kLibpathProgram, "libpath INSTALL C:\\",
                FakeValue{kRegSz, "C:\0"s}, FakeValue{kRegSz, "C:\\;C:\0"s}},
        RunCase{"InstallEmptyPairsAddNothing", &kLibpathProgram, "libpath \"\" IN\"\"STALL C:\\Lib",
                FakeValue{kRegSz, "x\0"s}, FakeValue{kRegSz, "C:\\Lib;x\0"s}},
        // 表 (95 5C) keeps its second byte; ヂ (83 61) does not match ア (83 41).
        RunCase{"InstallDoubleByteKeepsItsSecondByte", &kLibpathProgram,
                "libpath INSTALL C:\\\x95\x5C", FakeValue{kRegSz, "C:\\\x83\x41;D:\\Other\0"s},
                FakeValue{kRegSz, "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s}, true},
        RunCase{"InstallDoubleByteMatchesWholeCharacters", &kLibpathProgram,
                "libpath INSTALL C:\\\x83\x61",
                FakeValue{kRegSz, "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s},
                FakeValue{kRegSz, "C:\\\x83\x61;C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s}, true},
        RunCase{"RemoveTakesItOut", &kLibpathRemoveProgram, "libpath-remove C:\\Lib",
                FakeValue{kRegSz, "C:\\Lib;D:\\X\0"s}, FakeValue{kRegSz, "D:\\X\0"s}},
        RunCase{"RemoveQuotedAndNormalised", &kLibpathRemoveProgram,
                "libpath-remove \"c:\\my lib\\\" ignored", FakeValue{kRegSz, "a;C:\\My Lib;b\0"s},
                FakeValue{kRegSz, "a;b\0"s}},
        RunCase{"RemoveOnlyEntryLeavesAnEmptyValue", &kLibpathRemoveProgram,
                "libpath-remove C:\\Lib", FakeValue{kRegSz, "C:\\Lib\0"s},
                FakeValue{kRegSz, "\0"s}},
        RunCase{"RemoveExpandWrittenBackAsText", &kLibpathRemoveProgram, "libpath-remove C:\\Lib",
                FakeValue{kRegExpandSz, "C:\\Lib;%X%\0"s}, FakeValue{kRegSz, "%X%\0"s}},
        RunCase{"RemoveNoMatchKeepsTheType", &kLibpathRemoveProgram, "libpath-remove C:\\Lib",
                FakeValue{kRegExpandSz, "C:\\Lib\\x;%X%\0"s},
                FakeValue{kRegExpandSz, "C:\\Lib\\x;%X%\0"s}},
        // The removal never creates the value.
        RunCase{"RemoveMissingValueStaysMissing", &kLibpathRemoveProgram, "libpath-remove C:\\Lib",
                std::nullopt, std::nullopt},
        // A command word is no command to this program: it is the directory.
        RunCase{"RemoveTheFirstArgumentIsTheDirectory", &kLibpathRemoveProgram,
                "libpath-remove INSTALL C:\\Lib", FakeValue{kRegSz, "INSTALL;C:\\Lib\0"s},
                FakeValue{kRegSz, "C:\\Lib\0"s}},
        // ヂ (83 61) does not name ア (83 41); 表 (95 5C) keeps its second byte.
        RunCase{"RemoveDoubleByteMatchesWholeCharacters", &kLibpathRemoveProgram,
                "libpath-remove C:\\\x83\x61", FakeValue{kRegSz, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s},
                FakeValue{kRegSz, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s}, true},
        RunCase{"RemoveDoubleByteKeepsItsSecondByte", &kLibpathRemoveProgram,
                "libpath-remove C:\\\x95\x5C", FakeValue{kRegSz, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s},
                FakeValue{kRegSz, "C:\\\x83\x41;x\0"s}, true}),
    testing::ParamName());

TEST_F(ProgramRunTest, AnErrorEndsTheRunAndTheValueStaysAsItWas) {
  for (const auto& [command, line] :
       {std::pair{&kLibpathProgram, "libpath INSTALL C:\\Lib"},
        std::pair{&kLibpathRemoveProgram, "libpath-remove C:\\Lib"}}) {
    SetSearchPath(kRegDword, "\x01\0\0\0"s);
    log.clear();
    EXPECT_EQ(Run(*command, line), kRegistryExceptionClass) << line;
    EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s) << line;
    EXPECT_EQ(log.back(), "Unlock") << line;
  }
}

}  // namespace
}  // namespace libpath
