#include "core/search_path_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/code_page_932.h"
#include "core/directory_edit_case.h"
#include "core/search_path_update.h"
#include "runtime/failing_heap.h"
#include "search_path_oracle.h"

namespace libpath {
namespace {

using RemovalCase = testing::DirectoryEditCase;

class SearchPathRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(SearchPathRemovalTest, TakesTheDirectoryOut) {
  const RemovalCase& removal = GetParam();
  EXPECT_EQ(
      testing::Written(RemoveFromSearchPath(removal.oldValue, removal.directory, removal.Page())),
      removal.newValue);
}

INSTANTIATE_TEST_SUITE_P(
    NoMatch, SearchPathRemovalTest,
    ::testing::Values(RemovalCase{"", "C:\\Lib", std::nullopt},
                      RemovalCase{";;", "C:\\Lib", std::nullopt},
                      RemovalCase{"a;C:\\Lib\\;C:/Lib; C:\\Lib", "C:\\Lib", std::nullopt},
                      RemovalCase{"C:\\CAF\xC9", "C:\\caf\xE9", std::nullopt},
                      // A directory holding ";" is only ever where it stands first.
                      RemovalCase{"x;a;b", "a;b", std::nullopt},
                      RemovalCase{"a;bc", "a;b", std::nullopt},
                      // ヂ (83 61) is not ア (83 41) in a double-byte code page.
                      RemovalCase{"C:\\\x83\x41;x", "C:\\\x83\x61", std::nullopt, true}));

INSTANTIATE_TEST_SUITE_P(
    Matches, SearchPathRemovalTest,
    ::testing::Values(
        // One separator goes with each entry: the one after it, or before it for the last.
        RemovalCase{"C:\\Lib;D:\\Other", "C:\\Lib", "D:\\Other"},
        RemovalCase{"D:\\Other;c:\\LIB", "C:\\Lib", "D:\\Other"},
        RemovalCase{"a;C:\\Lib;b", "C:\\Lib", "a;b"}, RemovalCase{"A;;B", "a", ";B"},
        RemovalCase{"C:\\Lib", "C:\\Lib", ""}, RemovalCase{"C:\\Lib;", "C:\\Lib", ""},
        RemovalCase{";C:\\Lib", "C:\\Lib", ""},
        // Every entry that names it, and nothing of the others: duplicates, empties, a final ";".
        RemovalCase{"C:\\Lib;a;;C:\\LIB;a;b;C:\\lib;", "C:\\Lib", "a;;a;b;"},
        RemovalCase{"x;C:\\Lib;C:\\Lib", "C:\\Lib", "x"},
        RemovalCase{"C:\\Lib;C:\\Lib\\;C:\\Lib ", "C:\\Lib", "C:\\Lib\\;C:\\Lib "},
        RemovalCase{"a;C:\\", "c:\\", "a"},
        // A directory holding ";" goes where it stands first, as often as it stands there.
        RemovalCase{"a;b;x", "A;B", "x"}, RemovalCase{"a;b", "a;b", ""},
        RemovalCase{"a;b;a;b;x;a;b", "a;b", "x;a;b"}, RemovalCase{";;x", ";", "x"},
        // A double-byte character is whole: 表 (95 5C) ends in a byte that looks like "\".
        RemovalCase{"C:\\\x95\x5C;x;c:\\\x83\x61", "C:\\\x83\x61", "C:\\\x95\x5C;x", true},
        RemovalCase{"C:\\\x83\x41;x", "C:\\\x83\x61", "x"}));

// Every value of up to six characters over an alphabet that makes entries meet, match in another
// case, stay empty and hold a lead byte: exhaustive where a table can only sample.
std::vector<std::string> SmallValues() {
  const std::string alphabet = "aA;\x83";
  std::vector<std::string> values = {""};
  for (std::size_t first = 0; first < values.size() && values[first].size() < 6; ++first) {
    for (const char c : alphabet) {
      values.push_back(values[first] + c);
    }
  }
  return values;
}

TEST(SearchPathRemovalPropertyTest, InstallThenRemoveGivesBackAValueThatDidNotNameTheDirectory) {
  // 83 61 is one double-byte character in code page 932.
  for (const std::string directory : {"a", "A;", "a;a", ";", "\x83\x61"}) {
    for (const CodePage& codePage : {CodePage(), testing::CodePage932()}) {
      for (const std::string& oldValue : SmallValues()) {
        if (testing::Written(RemoveFromSearchPath(oldValue, directory, codePage))) {
          continue;  // it names the directory
        }
        const std::optional<std::string> installed =
            testing::Written(UpdateSearchPath(oldValue, directory, codePage));
        ASSERT_TRUE(installed.has_value()) << oldValue;
        EXPECT_EQ(testing::Written(RemoveFromSearchPath(*installed, directory, codePage)), oldValue)
            << "directory \"" << directory << "\" on \"" << oldValue << "\"";
      }
    }
  }
}

TEST(SearchPathRemovalPropertyTest, ASecondRemovalWritesNothingAndStayingEntriesKeepTheirBytes) {
  for (const std::string directory : {"a", "A;", "a;a", ";"}) {
    for (const std::string& oldValue : SmallValues()) {
      const auto removed = testing::Written(RemoveFromSearchPath(oldValue, directory, CodePage()));
      if (!removed) {
        continue;
      }
      EXPECT_EQ(testing::Written(RemoveFromSearchPath(*removed, directory, CodePage())),
                std::nullopt)
          << "directory \"" << directory << "\" on \"" << oldValue << "\"";
      // What stays is the old value's entries in order, less some that name the directory. An
      // empty value is no entry at all here, since all of them may have gone.
      const std::vector<std::string> before = testing::RawEntries(oldValue);
      const std::vector<std::string> after =
          removed->empty() ? std::vector<std::string>() : testing::RawEntries(*removed);
      std::size_t next = 0;
      for (const std::string& entry : after) {
        while (next < before.size() && before[next] != entry) {
          ++next;
        }
        EXPECT_LT(next++, before.size()) << "\"" << entry << "\" in \"" << *removed << "\"";
      }
    }
  }
}

TEST(SearchPathRemovalMemoryTest, RunningOutOfMemoryIsAnError) {
  // The list of entries, then the new value.
  for (const std::size_t allocations : {0, 1}) {
    const testing::MemoryRunsOut memoryRunsOut(allocations);
    EXPECT_EQ(testing::Written(RemoveFromSearchPath("a;C:\\Lib;b", "C:\\Lib", CodePage())),
              "(failed: EOutOfMemory)")
        << allocations << " blocks left";
  }
}

}  // namespace
}  // namespace libpath
