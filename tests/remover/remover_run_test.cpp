#include "remover/remover_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/code_page_932.h"
#include "core/search_path_fixture.h"
#include "param_name.h"
#include "store/registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeValue;

constexpr std::uint32_t kRegDword = 4;

class RemoverRunTest : public testing::SearchPathFixture {
 protected:
  std::string Run(const std::string& line, const CodePage& codePage = CodePage()) {
    return RunOn(RunRemover, line, codePage);
  }
};

TEST_F(RemoverRunTest, WithoutADirectoryEndsQuietlyWithoutTouchingTheRegistry) {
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

class RemoverRunCaseTest : public RemoverRunTest,
                           public ::testing::WithParamInterface<RemovalRun> {};

TEST_P(RemoverRunCaseTest, WritesOnlyWhatChanged) {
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
    Runs, RemoverRunCaseTest,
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

TEST_F(RemoverRunTest, AnErrorEndsTheRunAndTheValueStaysAsItWas) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(Run("libpath-remove C:\\Lib"), kRegistryExceptionClass);
  EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s);
  EXPECT_EQ(log.back(), "Unlock");
}

TEST_F(RemoverRunTest, DoubleByteCharactersStayWholeInTheCodePageOfTheProcess) {
  // ヂ (83 61) does not name ア (83 41); 表 (95 5C) keeps its second byte.
  SetSearchPath(kRegSz, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s);
  EXPECT_EQ(Run("libpath-remove C:\\\x83\x61", testing::CodePage932()), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x41;C:\\\x95\x5C;x\0"s);
  EXPECT_EQ(Run("libpath-remove C:\\\x95\x5C", testing::CodePage932()), "none");
  EXPECT_EQ(SearchPath()->data, "C:\\\x83\x41;x\0"s);
}

}  // namespace
}  // namespace libpath
