#include "installer/search_path_update.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace libpath {
namespace {

struct UpdateCase {
  std::string oldValue;
  std::string directory;
  std::optional<std::string> newValue;
};

void PrintTo(const UpdateCase& update, std::ostream* out) {
  *out << "old value \"" << update.oldValue << "\", directory \"" << update.directory << "\"";
}

class SearchPathUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(SearchPathUpdateTest, PutsTheDirectoryFirst) {
  const UpdateCase& update = GetParam();
  EXPECT_EQ(UpdateSearchPath(update.oldValue, update.directory), update.newValue);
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
                      // A directory holding ";" never matches and is put in front each time.
                      UpdateCase{"a;b;a;b", "a;b", "a;b;a;b;a;b"}));

INSTANTIATE_TEST_SUITE_P(MatchFirst, SearchPathUpdateTest,
                         ::testing::Values(UpdateCase{"C:\\Lib;D:\\Other", "C:\\Lib", std::nullopt},
                                           UpdateCase{"c:\\LIB;D:\\Other", "C:\\Lib", std::nullopt},
                                           UpdateCase{"C:\\Lib;a;C:\\Lib", "C:\\Lib", std::nullopt},
                                           UpdateCase{"C:\\Lib;;a;;", "C:\\Lib", std::nullopt},
                                           UpdateCase{"c:\\", "C:\\", std::nullopt},
                                           UpdateCase{"C:\\Caf\xE9;x", "c:\\caf\xE9",
                                                      std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    MatchFurtherBack, SearchPathUpdateTest,
    ::testing::Values(UpdateCase{"D:\\Other;C:\\LIB", "C:\\Lib", "C:\\Lib;D:\\Other"},
                      UpdateCase{"a;;C:\\Lib;b;", "C:\\Lib", "C:\\Lib;a;;b"},
                      UpdateCase{"a;C:\\Lib;b;C:\\LIB", "C:\\Lib", "C:\\Lib;a;b;C:\\LIB"},
                      UpdateCase{";C:\\Lib", "C:\\Lib", "C:\\Lib;"},
                      UpdateCase{"a;;C:\\Lib", "c:\\lib", "c:\\lib;a;"},
                      UpdateCase{"a;b;c;C:\\LIB;d;e", "C:\\Lib", "C:\\Lib;a;b;c;d;e"}));

TEST(SearchPathUpdateRepeatTest, ASecondUpdateWithTheSameDirectoryWritesNothing) {
  for (const char* oldValue : {"", "a;b;", "x;C:\\LIB;y", ";;"}) {
    const auto first = UpdateSearchPath(oldValue, "C:\\Lib");
    ASSERT_TRUE(first.has_value()) << oldValue;
    EXPECT_EQ(UpdateSearchPath(*first, "C:\\Lib"), std::nullopt) << oldValue;
  }
}

}  // namespace
}  // namespace libpath
