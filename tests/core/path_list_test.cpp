#include "core/path_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using Entries = std::vector<std::string_view>;

struct ListCase {
  std::string value;
  Entries entries;
};

Entries EntriesOf(const PathList& list) { return {list.begin(), list.end()}; }

TEST(PathListTest, SplitGivesEveryEntryEndedBySeparatorAndANonEmptyRest) {
  const std::vector<ListCase> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a;b", {"a", "b"}},
      {"a;b;", {"a", "b"}},
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"a;;", {"a", ""}},
      {";", {""}},
      {";;", {"", ""}},
      {" a ; C:\\X\\ ;\xE9", {" a ", " C:\\X\\ ", "\xE9"}},
  };
  for (const ListCase& split : cases) {
    PathList list;
    ASSERT_TRUE(list.Append("left over"));
    ASSERT_TRUE(SplitPathList(split.value, list));
    EXPECT_EQ(EntriesOf(list), split.entries) << split.value;
  }
}

TEST(PathListTest, JoinPutsSeparatorsBetweenEntriesOnly) {
  const std::vector<ListCase> cases = {
      {"a", {"a"}},
      {"a;b", {"a", "b"}},
      {"a;", {"a", ""}},
      {";a", {"", "a"}},
      {";", {"", ""}},
      {"", {}},
      // Views that point nowhere, as default-constructed ones do.
      {";a;", {std::string_view(), "a", std::string_view()}},
  };
  for (const ListCase& join : cases) {
    PathList list;
    for (const std::string_view entry : join.entries) {
      ASSERT_TRUE(list.Append(entry));
    }
    const Result<Text> joined = JoinPathList(list);
    ASSERT_FALSE(joined.Failed());
    EXPECT_EQ(joined.Value().View(), join.value) << join.value;
  }
}

TEST(PathListTest, SplitThenJoinLosesOnlyAFinalSeparator) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a;b", "a;b"}, {"a;b;", "a;b"}, {"a;;", "a;"}, {";;a", ";;a"}, {";", ""},
  };
  for (const auto& [value, rejoined] : cases) {
    PathList list;
    ASSERT_TRUE(SplitPathList(value, list));
    const Result<Text> joined = JoinPathList(list);
    ASSERT_FALSE(joined.Failed());
    EXPECT_EQ(joined.Value().View(), rejoined) << value;
  }
}

TEST(PathListTest, TheListGrowsKeepingItsEntriesInOrder) {
  PathList list;
  std::vector<std::string> texts;
  texts.reserve(100);
  for (int number = 0; number < 100; ++number) {
    texts.push_back(std::to_string(number));
  }
  for (const std::string& text : texts) {
    ASSERT_TRUE(list.Append(text));
  }
  EXPECT_EQ(EntriesOf(list), Entries(texts.begin(), texts.end()));
}

TEST(PathListTest, RunningOutOfMemoryIsToldAndLeavesTheListAsItWas) {
  PathList empty;
  PathList full;
  ASSERT_TRUE(full.Append("kept"));  // room for eight
  for (int number = 1; number < 8; ++number) {
    ASSERT_TRUE(full.Append("fits"));
  }
  const testing::MemoryRunsOut memoryRunsOut(0);
  EXPECT_FALSE(SplitPathList("a;b", empty));
  EXPECT_FALSE(full.Append("no room"));
  EXPECT_EQ(full.Count(), 8U);
  EXPECT_EQ(full[0], "kept");
  EXPECT_TRUE(JoinPathList(full).Failed());
}

}  // namespace
}  // namespace libpath
