#include "core/search_path_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "param_name.h"
#include "system/registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegSz;

// An edit that records what it was handed and puts "directory|old value" in its place, or
// nothing for the directory "keep".
struct RecordingEdit {
  static ValueToWrite Edit(std::string_view oldValue, std::string_view directory,
                           const Encoding& /*encoding*/) {
    seen.emplace_back(std::string(directory) + "|" + std::string(oldValue));
    if (directory == "keep") {
      return NothingToWrite();
    }
    if (directory == "no memory") {
      return kOutOfMemory;
    }
    return ToBeWritten(Text::Concatenate({directory, "|", oldValue}));
  }
  static inline std::vector<std::string> seen;
};

// On each IDE's search path.
class SearchPathTransactionTest : public testing::EachSearchPathFixture<> {
 protected:
  SearchPathTransactionTest() { RecordingEdit::seen.clear(); }
  // How the edit ended: "done", "no key", or the class name of the error that stopped it.
  std::string_view EndOf(std::string_view directoryArgument) {
    const Result<TransactionEnd> end =
        EditSearchPath(Location(), directoryArgument, RecordingEdit::Edit, system);
    if (end.Failed()) {
      return end.GetError().className;
    }
    return end.Value() == TransactionEnd::Done ? "done" : "no key";
  }
};

TEST_P(SearchPathTransactionTest,
       HandsTheValueAndTheNormalisedDirectoryOverAndWritesWhatComesBack) {
  SetSearchPath(kRegExpandSz, "%X%;a\0"s);
  EXPECT_EQ(EndOf("C:\\Lib\\"), "done");
  EXPECT_EQ(RecordingEdit::seen, std::vector<std::string>{"C:\\Lib|%X%;a"});
  EXPECT_EQ(SearchPath()->type, kRegSz);
  EXPECT_EQ(SearchPath()->data, "C:\\Lib|%X%;a\0"s);
  // The lock is held from before the read until the key is closed.
  EXPECT_EQ(log, (std::vector<std::string>{kLock, "OpenKey "s + ide.keyPath, OnValue("QuerySize"),
                                           OnValue("QueryData"), OnValue("SetValue"), "CloseKey",
                                           "Unlock"}));
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
  // The lock of this value, no other.
  EXPECT_EQ(lock.keyPath, ide.keyPath);
  EXPECT_EQ(lock.valueName, ide.valueName);
}

TEST_P(SearchPathTransactionTest,
       WritesNothingWhenTheEditGivesNothingAndReadsAMissingValueAsEmpty) {
  EXPECT_EQ(EndOf("keep"), "done");
  EXPECT_EQ(RecordingEdit::seen, std::vector<std::string>{"keep|"});
  EXPECT_FALSE(SearchPath().has_value());
  EXPECT_EQ(log, (std::vector<std::string>{kLock, "OpenKey "s + ide.keyPath, OnValue("QuerySize"),
                                           "CloseKey", "Unlock"}));
}

TEST_P(SearchPathTransactionTest, EndsWithoutTheKeyWhenItCannotBeOpenedAndCreatesNothing) {
  functions.readOnlyKeys.insert(ide.keyPath);
  EXPECT_EQ(EndOf("C:\\Lib"), "no key");
  EXPECT_EQ(lock.keyPath, ide.keyPath);
  EXPECT_EQ(lock.valueName, ide.valueName);
  functions.keys.clear();
  EXPECT_EQ(EndOf("C:\\Lib"), "no key");
  EXPECT_TRUE(functions.keys.empty());
  EXPECT_TRUE(functions.values.empty());
  EXPECT_TRUE(RecordingEdit::seen.empty());
  const std::vector<std::string> oneRun = {kLock, "OpenKey "s + ide.keyPath, "Unlock"};
  std::vector<std::string> twoRuns = oneRun;
  twoRuns.insert(twoRuns.end(), oneRun.begin(), oneRun.end());
  EXPECT_EQ(log, twoRuns);
}

TEST_P(SearchPathTransactionTest, AKeyNotOpenedForLackOfMemoryIsAnErrorNotAMissingKey) {
  functions.openResult = kRegistryOutOfMemory;
  EXPECT_EQ(EndOf("C:\\Lib"), "EOutOfMemory");
  EXPECT_TRUE(RecordingEdit::seen.empty());
  EXPECT_EQ(log, (std::vector<std::string>{kLock, "OpenKey "s + ide.keyPath, "Unlock"}));
}

TEST_P(SearchPathTransactionTest, AnErrorIsGivenOnlyAfterTheKeyIsClosedAndTheLockReleased) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(EndOf("C:\\Lib"), kRegistryExceptionClass);
  EXPECT_TRUE(RecordingEdit::seen.empty());
  EXPECT_EQ(log[log.size() - 2], "CloseKey");
  EXPECT_EQ(log.back(), "Unlock");
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
  EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s);

  SetSearchPath(kRegSz, "x\0"s);
  functions.setValueResult = testing::kAccessDenied;
  log.clear();
  EXPECT_EQ(EndOf("C:\\Lib"), kRegistryExceptionClass);
  EXPECT_EQ(log[log.size() - 2], "CloseKey");
  EXPECT_EQ(log.back(), "Unlock");
  EXPECT_EQ(functions.OpenKeyCount(), 0U);

  functions.setValueResult = kRegistrySuccess;
  log.clear();
  EXPECT_EQ(EndOf("no memory"), "EOutOfMemory");
  EXPECT_EQ(log[log.size() - 2], "CloseKey");
  EXPECT_EQ(log.back(), "Unlock");
  EXPECT_EQ(SearchPath()->data, "x\0"s);
}

TEST_P(SearchPathTransactionTest, ALockNotHadInTimeIsNotWaitedForTwiceNorReleased) {
  SetSearchPath(kRegSz, "D:\\Other\0"s);
  lock.available = false;
  EXPECT_EQ(EndOf("C:\\Lib"), "done");
  EXPECT_EQ(SearchPath()->data, "C:\\Lib|D:\\Other\0"s);
  EXPECT_EQ(log.front(), kLock + " timed out");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Unlock"), 0);
  EXPECT_EQ(log.back(), "CloseKey");
}

TEST_P(SearchPathTransactionTest, AFailedSizeQueryLeavesTheSearchPathAsItWas) {
  SetSearchPath(kRegSz, "C:\\Vendor\\Lib;D:\\Other\0"s);
  functions.sizeQueryResult = testing::kAccessDenied;
  EXPECT_EQ(EndOf("C:\\Lib"), kRegistryExceptionClass);
  EXPECT_EQ(SearchPath()->data, "C:\\Vendor\\Lib;D:\\Other\0"s);
  EXPECT_EQ(std::count(log.begin(), log.end(), OnValue("SetValue")), 0);
}

INSTANTIATE_TEST_SUITE_P(Ide, SearchPathTransactionTest, testing::EachIdeSearchPath(),
                         testing::ParamName());

}  // namespace
}  // namespace libpath
