#include "core/search_path_update.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/directory_edit_case.h"
#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using UpdateCase = testing::DirectoryEditCase;

class SearchPathUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(SearchPathUpdateTest, PutsTheDirectoryFirst) {
  const UpdateCase& update = GetParam();
  EXPECT_EQ(testing::Written(UpdateSearchPath(update.oldValue, update.directory, update.Page())),
            update.newValue);
}

INSTANTIATE_TEST_SUITE_P(
    NoMatch, SearchPathUpdateTest,
    ::testing::Values(UpdateCase{"", "C:\\Lib", "C:\\Lib;"},
                      UpdateCase{"D:\\Other", "C:\\Lib", "C:\\Lib;D:\\Other"},
                      UpdateCase{"a;b;", "C:\\Lib", "C:\\Lib;a;b;"},
                      UpdateCase{";", "C:\\Lib", "C:\\Lib;;"},
                      UpdateCase{"a;C:\\Lib\\", "C:\\Lib", "C:\\Lib;a;C:\\Lib\\"},
                      UpdateCase{"a;C:/Lib", "C:\\Lib", "C:\\Lib;a;C:/Lib"},
                      UpdateCase{"a; C:\\Lib;C:\\Lib ", "C:\\Lib", "C:\\Lib;a; C:\\Lib;C:\\Lib "},
                      UpdateCase{"a;C:", "C:\\", "C:\\;a;C:"},
                      // Only a to z fold: an accented letter in the other case differs.
                      UpdateCase{"C:\\CAF\xC9", "C:\\caf\xE9", "C:\\caf\xE9;C:\\CAF\xC9"},
                      // A directory holding ";" matches no entry: it goes in front unless it
                      // already stands there.
                      UpdateCase{"x;a;b", "a;b", "a;b;x;a;b"},
                      UpdateCase{"a;bc", "a;b", "a;b;a;bc"}, UpdateCase{"a", "a;b", "a;b;a"},
                      // ヂ (83 61) is not ア (83 41) in a double-byte code page...
                      UpdateCase{"C:\\\x83\x41;D:\\Other", "C:\\\x83\x61",
                                 "C:\\\x83\x61;C:\\\x83\x41;D:\\Other", true}));

INSTANTIATE_TEST_SUITE_P(
    MatchFirst, SearchPathUpdateTest,
    ::testing::Values(UpdateCase{"C:\\Lib;D:\\Other", "C:\\Lib", std::nullopt},
                      UpdateCase{"c:\\LIB;D:\\Other", "C:\\Lib", std::nullopt},
                      UpdateCase{"C:\\Lib;a;C:\\Lib", "C:\\Lib", std::nullopt},
                      UpdateCase{"C:\\Lib;;a;;", "C:\\Lib", std::nullopt},
                      UpdateCase{"c:\\", "C:\\", std::nullopt},
                      UpdateCase{"C:\\Caf\xE9;x", "c:\\caf\xE9", std::nullopt},
                      // ...but is in a single-byte one.
                      UpdateCase{"C:\\\x83\x41;x", "C:\\\x83\x61", std::nullopt},
                      UpdateCase{"c:\\\x83\x61;x", "C:\\\x83\x61", std::nullopt, true},
                      // A directory holding ";" stands first.
                      UpdateCase{"a;b", "a;b", std::nullopt},
                      UpdateCase{"A;B;x", "a;b", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    MatchFurtherBack, SearchPathUpdateTest,
    ::testing::Values(UpdateCase{"D:\\Other;C:\\LIB", "C:\\Lib", "C:\\Lib;D:\\Other"},
                      UpdateCase{"a;;C:\\Lib;b;", "C:\\Lib", "C:\\Lib;a;;b"},
                      UpdateCase{"a;C:\\Lib;b;C:\\LIB", "C:\\Lib", "C:\\Lib;a;b;C:\\LIB"},
                      UpdateCase{";C:\\Lib", "C:\\Lib", "C:\\Lib;"},
                      UpdateCase{"a;;C:\\Lib", "c:\\lib", "c:\\lib;a;"},
                      UpdateCase{"a;b;c;C:\\LIB;d;e", "C:\\Lib", "C:\\Lib;a;b;c;d;e"},
                      UpdateCase{"D:\\Other;C:\\\x83\x61", "c:\\\x83\x61", "c:\\\x83\x61;D:\\Other",
                                 true}));

TEST(SearchPathUpdateRepeatTest, ASecondUpdateWithTheSameDirectoryWritesNothing) {
  for (const char* directory : {"C:\\Lib", "C:\\Lib;D:\\Lib", ";", "C:\\Lib;"}) {
    for (const char* oldValue : {"", "a;b;", "x;C:\\LIB;y", ";;"}) {
      const std::string first =
          testing::Written(UpdateSearchPath(oldValue, directory, CodePage())).value_or(oldValue);
      EXPECT_EQ(testing::Written(UpdateSearchPath(first, directory, CodePage())), std::nullopt)
          << directory << " on " << oldValue;
    }
  }
}

TEST(SearchPathUpdateMemoryTest, RunningOutOfMemoryIsAnError) {
  // The list of entries, then the new value.
  for (const std::size_t allocations : {0, 1}) {
    const testing::MemoryRunsOut memoryRunsOut(allocations);
    for (const char* oldValue : {"D:\\Other", "D:\\Other;C:\\Lib"}) {
      EXPECT_EQ(testing::Written(UpdateSearchPath(oldValue, "C:\\Lib", CodePage())),
                "(failed: EOutOfMemory)")
          << oldValue << " with " << allocations << " blocks left";
    }
  }
}

}  // namespace
}  // namespace libpath
