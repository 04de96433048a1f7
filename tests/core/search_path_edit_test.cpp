#include "core/search_path_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search_path_fixture.h"
#include "store/registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;

constexpr std::uint32_t kRegDword = 4;

// An edit that records what it was handed and puts "directory|old value" in its place, or
// nothing for the directory "keep".
struct RecordingEdit {
  static std::optional<std::string> Edit(std::string_view oldValue, std::string_view directory,
                                         const CodePage& /*codePage*/) {
    seen.emplace_back(std::string(directory) + "|" + std::string(oldValue));
    if (directory == "keep") {
      return std::nullopt;
    }
    return std::string(directory) + "|" + std::string(oldValue);
  }
  static inline std::vector<std::string> seen;
};

class SearchPathEditTest : public testing::SearchPathFixture {
 protected:
  SearchPathEditTest() { RecordingEdit::seen.clear(); }
  void Edit(std::string_view directoryArgument) {
    EditSearchPath(directoryArgument, RecordingEdit::Edit, CodePage(), functions, lock);
  }
};

TEST_F(SearchPathEditTest, HandsTheValueAndTheNormalisedDirectoryOverAndWritesWhatComesBack) {
  SetSearchPath(kRegExpandSz, "%X%;a\0"s);
  Edit("C:\\Lib\\");
  EXPECT_EQ(RecordingEdit::seen, std::vector<std::string>{"C:\\Lib|%X%;a"});
  EXPECT_EQ(SearchPath()->type, kRegSz);
  EXPECT_EQ(SearchPath()->data, "C:\\Lib|%X%;a\0"s);
  // The lock is held from before the read until the key is closed.
  EXPECT_EQ(log, (std::vector<std::string>{kLock, "OpenKey "s + kLibraryKeyPath,
                                           "QuerySize SearchPath", "QueryData SearchPath",
                                           "SetValue SearchPath", "CloseKey", "Unlock"}));
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

TEST_F(SearchPathEditTest, WritesNothingWhenTheEditGivesNothingAndReadsAMissingValueAsEmpty) {
  Edit("keep");
  EXPECT_EQ(RecordingEdit::seen, std::vector<std::string>{"keep|"});
  EXPECT_FALSE(SearchPath().has_value());
  EXPECT_EQ(log, (std::vector<std::string>{kLock, "OpenKey "s + kLibraryKeyPath,
                                           "QuerySize SearchPath", "CloseKey", "Unlock"}));
}

TEST_F(SearchPathEditTest, EndsQuietlyWhenTheKeyCannotBeOpenedAndCreatesNothing) {
  functions.readOnlyKeys.insert(kLibraryKeyPath);
  Edit("C:\\Lib");
  functions.keys.clear();
  Edit("C:\\Lib");
  EXPECT_TRUE(functions.keys.empty());
  EXPECT_TRUE(RecordingEdit::seen.empty());
  const std::vector<std::string> oneRun = {kLock, "OpenKey "s + kLibraryKeyPath, "Unlock"};
  std::vector<std::string> twoRuns = oneRun;
  twoRuns.insert(twoRuns.end(), oneRun.begin(), oneRun.end());
  EXPECT_EQ(log, twoRuns);
}

TEST_F(SearchPathEditTest, AnErrorEscapesOnlyAfterTheKeyIsClosedAndTheLockReleased) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_THROW(Edit("C:\\Lib"), ERegistryException);
  EXPECT_TRUE(RecordingEdit::seen.empty());
  EXPECT_EQ(log[log.size() - 2], "CloseKey");
  EXPECT_EQ(log.back(), "Unlock");
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
  EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s);

  SetSearchPath(kRegSz, "x\0"s);
  functions.setValueResult = testing::kAccessDenied;
  log.clear();
  EXPECT_THROW(Edit("C:\\Lib"), ERegistryException);
  EXPECT_EQ(log[log.size() - 2], "CloseKey");
  EXPECT_EQ(log.back(), "Unlock");
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

TEST_F(SearchPathEditTest, ALockNotHadInTimeIsNotWaitedForTwiceNorReleased) {
  SetSearchPath(kRegSz, "D:\\Other\0"s);
  lock.available = false;
  Edit("C:\\Lib");
  EXPECT_EQ(SearchPath()->data, "C:\\Lib|D:\\Other\0"s);
  EXPECT_EQ(log.front(), kLock + " timed out");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Unlock"), 0);
  EXPECT_EQ(log.back(), "CloseKey");
}

TEST_F(SearchPathEditTest, AFailedSizeQueryLeavesTheSearchPathAsItWas) {
  SetSearchPath(kRegSz, "C:\\Vendor\\Lib;D:\\Other\0"s);
  functions.sizeQueryResult = testing::kAccessDenied;
  EXPECT_THROW(Edit("C:\\Lib"), ERegistryException);
  EXPECT_EQ(SearchPath()->data, "C:\\Vendor\\Lib;D:\\Other\0"s);
  EXPECT_EQ(std::count(log.begin(), log.end(), "SetValue SearchPath"), 0);
}

}  // namespace
}  // namespace libpath
