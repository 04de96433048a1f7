#include "system/search_path_mutex_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ide_registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;

constexpr std::string_view kPrefix = "Local\\";

std::string NameOf(const char* keyPath, const char* valueName) {
  return SearchPathMutexName({keyPath, valueName}).InSession();
}

// The name that every release gives the value: FNV-1a over the key path, a NUL, the value name
// and a NUL, the letters A to Z taken as a to z, in 8 lower-case hex digits.
std::string ReleasedName(std::string_view keyPath, std::string_view valueName) {
  std::uint32_t hash = 2166136261U;
  for (const std::string_view name : {keyPath, valueName}) {
    for (const char c : std::string(name) + '\0') {
      const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
      hash = (hash ^ static_cast<unsigned char>(lower)) * 16777619U;
    }
  }
  std::string name = "Local\\libpath.SearchPath.";
  for (int shift = 28; shift >= 0; shift -= 4) {
    const auto digit = (hash >> static_cast<unsigned>(shift)) & 0xFU;
    name += static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
  }
  return name;
}

TEST(SearchPathMutexNameTest, The20ValueInAnyLetterCaseKeepsTheNamesOfEveryEarlierRelease) {
  for (const auto& [keyPath, valueName] :
       {std::pair{testing::kIdeKeyPath, testing::kIdeValueName},
        std::pair{"SOFTWARE\\BORLAND\\DELPHI\\2.0\\LIBRARY", "searchpath"},
        std::pair{"software\\Borland\\delphi\\2.0\\LiBrArY", "SEARCHPATH"}}) {
    const SearchPathMutexName name({keyPath, valueName});
    EXPECT_STREQ(name.InSession(), "Local\\libpath.SearchPath") << keyPath << " " << valueName;
    EXPECT_STREQ(name.InSingleNamespace(), "libpath.SearchPath") << keyPath << " " << valueName;
  }
}

TEST(SearchPathMutexNameTest, AnotherValueTakesANameOfItsOwnThatNoLetterCaseChanges) {
  EXPECT_EQ(NameOf(testing::kDelphi3.keyPath, testing::kDelphi3.valueName),
            ReleasedName(testing::kDelphi3.keyPath, testing::kDelphi3.valueName));
  EXPECT_EQ(NameOf("SOFTWARE\\borland\\Delphi\\3.0\\LIBRARY", "search path"),
            NameOf(testing::kDelphi3.keyPath, testing::kDelphi3.valueName));
  const SearchPathMutexName name({testing::kDelphi3.keyPath, testing::kDelphi3.valueName});
  EXPECT_EQ(name.InSingleNamespace(), std::string(name.InSession()).substr(kPrefix.size()));
}

TEST(SearchPathMutexNameTest, DifferentValuesTakeDifferentNames) {
  const std::string longPath(10000, 'k');
  const std::vector<std::pair<std::string, std::string>> values = {
      {testing::kDelphi3.keyPath, testing::kDelphi3.valueName},
      {"Software\\Borland\\Delphi\\4.0\\Library", "Search Path"},
      // The 2.0 IDE's key with another value, and its value in another key.
      {testing::kIdeKeyPath, "Search Path"},
      {testing::kIdeKeyPath, "SearchPath2"},
      {"Software\\Borland\\Delphi\\2.0\\Library\\", testing::kIdeValueName},
      {"Software\\Borland\\Delphi\\2.0", "Library\\SearchPath"},
      // Where the key path ends and the value name begins tells values apart.
      {"a", "b\\c"},
      {"a\\b", "c"},
      {"ab", "c"},
      {"a", "bc"},
      // Bytes beyond a to z are not folded.
      {"Software\\\xC4", "x"},
      {"Software\\\xE4", "x"},
      {longPath, "x"},
      {longPath + "k", "x"},
  };
  std::set<std::string> names;
  for (const auto& [keyPath, valueName] : values) {
    const std::string name = NameOf(keyPath.c_str(), valueName.c_str());
    EXPECT_EQ(name, ReleasedName(keyPath, valueName)) << keyPath.substr(0, 40) << " " << valueName;
    EXPECT_TRUE(names.insert(name).second) << keyPath.substr(0, 40) << " " << valueName;
  }
  for (const std::string& name : names) {
    // One length, and no backslash but the namespace's, whatever the path.
    EXPECT_EQ(name.size(), "Local\\libpath.SearchPath.12345678"s.size()) << name;
    EXPECT_EQ(name.substr(0, kPrefix.size()), kPrefix) << name;
    EXPECT_EQ(name.find('\\', kPrefix.size()), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace libpath
