#include "programs/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_name.h"
#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;

struct SplitCase {
  const char* name;
  std::string line;
  std::string programName;
  std::vector<std::string> arguments;
};

void PrintTo(const SplitCase& testCase, std::ostream* out) { *out << testCase.name; }

class CommandLineSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplitTest, GivesTheArgumentsAndTheirCount) {
  const SplitCase& split = GetParam();
  const Result<CommandLine> splitLine = CommandLine::Split(split.line);
  ASSERT_FALSE(splitLine.Failed());
  const CommandLine& commandLine = splitLine.Value();
  EXPECT_EQ(commandLine.Argument(0), split.programName);
  ASSERT_EQ(commandLine.ArgumentCount(), split.arguments.size());
  for (std::size_t n = 1; n <= split.arguments.size(); ++n) {
    EXPECT_EQ(commandLine.Argument(n), split.arguments[n - 1]) << "argument " << n;
  }
  EXPECT_EQ(commandLine.Argument(split.arguments.size() + 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineSplitTest,
    ::testing::Values(
        SplitCase{"Empty", "", "", {}}, SplitCase{"OnlyBlanks", " \t ", "", {}},
        SplitCase{"ProgramOnly", "libpath.exe", "libpath.exe", {}},
        SplitCase{"Plain", "libpath INSTALL C:\\Lib", "libpath", {"INSTALL", "C:\\Lib"}},
        SplitCase{"QuotedProgramName",
                  "\"C:\\Program Files\\libpath.exe\" install x",
                  "C:\\Program Files\\libpath.exe",
                  {"install", "x"}},
        SplitCase{"QuotedDirectoryWithBlanks",
                  "libpath INSTALL \"C:\\My Lib\\\"",
                  "libpath",
                  {"INSTALL", "C:\\My Lib\\"}},
        SplitCase{"QuotedStretchesJoined", "p a\"b c\"d\"e\"f", "p", {"ab cdef"}},
        SplitCase{"EmptyPairInsideToken", "p IN\"\"STALL", "p", {"INSTALL"}},
        SplitCase{"EmptyPairBeforeToken", "p \"\" INSTALL \"\"dir", "p", {"INSTALL", "dir"}},
        SplitCase{"EmptyPairsRepeated", "p \"\"\"\" \"\"  x", "p", {"x"}},
        SplitCase{"EmptyPairInPlaceOfDirectory", "p INSTALL \"\"", "p", {"INSTALL"}},
        SplitCase{"EmptyPairThenMore", "p INSTALL \"\" C:\\Lib", "p", {"INSTALL", "C:\\Lib"}},
        SplitCase{"UnclosedQuoteRunsToTheEnd",
                  "p INSTALL \"C:\\My Lib  more\targs",
                  "p",
                  {"INSTALL", "C:\\My Lib  more\targs"}},
        SplitCase{"LoneQuoteAtTheEnd", "p INSTALL \"", "p", {"INSTALL"}},
        SplitCase{"TabsAndControlCharactersSeparate",
                  "p\tINSTALL\x01\x1F\r\nC:\\Lib\x0B x",
                  "p",
                  {"INSTALL", "C:\\Lib", "x"}},
        SplitCase{"ControlCharactersKeptInsideQuotes", "p \"a\tb\x01\"", "p", {"a\tb\x01"}},
        SplitCase{"HighBytesAreOrdinary",
                  "p INSTALL C:\\Caf\xE9\xA0\x80\xFF",
                  "p",
                  {"INSTALL", "C:\\Caf\xE9\xA0\x80\xFF"}},
        SplitCase{"NonBreakingSpaceDoesNotSeparate", "p a\xA0z", "p", {"a\xA0z"}},
        // The neighbours of the separators, 0x21 and 0x7F, are ordinary characters.
        SplitCase{"BangAndDeleteAreOrdinary",
                  "p !a\x7F"
                  "b \x7F",
                  "p",
                  {"!a\x7F"
                   "b",
                   "\x7F"}},
        SplitCase{
            "BackslashNeverProtectsAQuote", "p \"C:\\Lib\\\" next", "p", {"C:\\Lib\\", "next"}},
        SplitCase{"BackslashBeforeQuoteOpens", "p a\\\"b c\"", "p", {"a\\b c"}},
        SplitCase{"LeadingBlanks", "   p x", "p", {"x"}},
        SplitCase{"EmptyPairBeforeProgramName", "\"\" p x", "p", {"x"}},
        SplitCase{"EndsAtNul", "p INSTALL\0C:\\Lib"s, "p", {"INSTALL"}},
        SplitCase{"TokenLongerThan256Kept",
                  "p INSTALL " + std::string(1000, 'x'),
                  "p",
                  {"INSTALL", std::string(1000, 'x')}}),
    testing::ParamName());

TEST(CommandLineTest, SplitsAWholeLineOfWindowsMaximumLength) {
  std::string line = "p";
  std::vector<std::string> expected;
  while (line.size() < 32000) {
    expected.push_back("\"arg " + std::to_string(expected.size()) + "\"");
    line += " " + expected.back();
    expected.back() = expected.back().substr(1, expected.back().size() - 2);
  }
  const Result<CommandLine> split = CommandLine::Split(line);
  ASSERT_FALSE(split.Failed());
  const CommandLine& commandLine = split.Value();
  ASSERT_EQ(commandLine.ArgumentCount(), expected.size());
  EXPECT_EQ(commandLine.Argument(expected.size()), expected.back());
}

TEST(CommandLineTest, RunningOutOfMemoryIsAnError) {
  const testing::MemoryRunsOut memoryRunsOut(0);
  const Result<CommandLine> split = CommandLine::Split("p INSTALL C:\\Lib");
  ASSERT_TRUE(split.Failed());
  EXPECT_STREQ(split.GetError().className, "EOutOfMemory");
}

}  // namespace
}  // namespace libpath
