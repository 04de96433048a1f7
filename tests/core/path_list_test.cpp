#include "core/path_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

struct ListCase {
  std::string value;
  PathList entries;
};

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
    PathList list = {"left over"};
    SplitPathList(split.value, list);
    EXPECT_EQ(list, split.entries) << split.value;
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
    EXPECT_EQ(JoinPathList(join.entries), join.value) << join.value;
  }
}

TEST(PathListTest, SplitThenJoinLosesOnlyAFinalSeparator) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a;b", "a;b"}, {"a;b;", "a;b"}, {"a;;", "a;"}, {";;a", ";;a"}, {";", ""},
  };
  for (const auto& [value, rejoined] : cases) {
    PathList list;
    SplitPathList(value, list);
    EXPECT_EQ(JoinPathList(list), rejoined) << value;
  }
}

}  // namespace
}  // namespace libpath
