#include "core/path_list_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/code_page_932.h"
#include "common/unit_bytes.h"
#include "runtime/failing_heap.h"
#include "search_path_oracle.h"

namespace libpath {
namespace {

using testing::CodePage932;

// One case of an edit of a search path for a directory: what it is handed and what it gives.
struct DirectoryEditCase {
  std::string oldValue;
  std::string directory;
  std::optional<std::string> newValue;
  bool doubleByte = false;  // in code page 932 rather than a single-byte one

  [[nodiscard]] Encoding Page() const { return doubleByte ? CodePage932() : Encoding(); }
};

void PrintTo(const DirectoryEditCase& edit, std::ostream* out) {
  *out << "old value \"" << edit.oldValue << "\", directory \"" << edit.directory << "\"";
}

// What an edit gave as a text to compare: the new value, nothing, or where the edit failed, a
// text that names its error.
std::optional<std::string> Written(const ValueToWrite& result) {
  if (result.Failed()) {
    return "(failed: " + std::string(result.GetError().className) + ")";
  }
  if (!result.Value()) {
    return std::nullopt;
  }
  return std::string(result.Value()->View());
}

TEST(NormaliseDirectoryTest, NormalisationDropsOneTrailingBackslashFromLongerTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Lib", "C:\\Lib"},
      {"C:\\Lib\\", "C:\\Lib"},
      {"C:\\", "C:\\"},
      {"C:\\A\\", "C:\\A"},
      {"C:\\Lib\\\\", "C:\\Lib\\"},
      {"\\\\\\", "\\\\\\"},
      {"\\\\\\\\", "\\\\\\"},
      {"x", "x"},
      {"C:/Lib/", "C:/Lib/"},
      {"c:\\lib\\ ", "c:\\lib\\ "},
  };
  for (const auto& [directory, normalised] : cases) {
    EXPECT_EQ(NormaliseDirectory(directory, Encoding()), normalised) << directory;
    EXPECT_EQ(NormaliseDirectory(directory, CodePage932()), normalised) << directory;
  }
}

TEST(NormaliseDirectoryTest, TheSecondByteOfADoubleByteCharacterIsNoBackslash) {
  // 表 is 95 5C.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\\x95\x5C", "C:\\\x95\x5C"},
      {"C:\\\x95\x5C\\", "C:\\\x95\x5C"},
      {"\x95\x5C\x95\x5C", "\x95\x5C\x95\x5C"},
      // Only a walk from the start tells: 81 81 is one character, 81 5C another.
      {"\x81\x81\x81\\", "\x81\x81\x81\\"},
      {"\x81\x81\x81\x81\\", "\x81\x81\x81\x81"},
  };
  for (const auto& [directory, normalised] : cases) {
    EXPECT_EQ(NormaliseDirectory(directory, CodePage932()), normalised) << directory;
  }
  EXPECT_EQ(NormaliseDirectory("C:\\\x95\x5C", Encoding()), "C:\\\x95");
}

TEST(NormaliseDirectoryTest, AUnicodeCallersDirectoryIsCountedInUnits) {
  // A unit from 0x80 up is three unit bytes, and one character of the caller's.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"C:\\", u"C:\\"},
      {u"\u00E9:\\", u"\u00E9:\\"},
      {u"\u8868\\", u"\u8868\\"},
      {u"\U00010000\\", u"\U00010000\\"},  // a surrogate pair
      {u"\u00E9a:\\", u"\u00E9a:"},
      {u"C:\\\u00E9\\", u"C:\\\u00E9"},
      {u"\u8868\u8868\\\\", u"\u8868\u8868\\"},
  };
  for (const auto& [directory, normalised] : cases) {
    const Result<Text> bytes = UnitBytesOfUtf16(directory);
    const Result<Text> expected = UnitBytesOfUtf16(normalised);
    ASSERT_FALSE(bytes.Failed() || expected.Failed());
    EXPECT_EQ(NormaliseDirectory(bytes.Value().View(), Encoding::UnitBytes()),
              expected.Value().View())
        << directory.size() << " units";
  }
}

class PutDirectoryFirstTest : public ::testing::TestWithParam<DirectoryEditCase> {};

TEST_P(PutDirectoryFirstTest, PutsTheDirectoryFirst) {
  const DirectoryEditCase& edit = GetParam();
  EXPECT_EQ(Written(PutDirectoryFirst(edit.oldValue, edit.directory, edit.Page())), edit.newValue);
}

INSTANTIATE_TEST_SUITE_P(
    NoMatch, PutDirectoryFirstTest,
    ::testing::Values(DirectoryEditCase{"", "C:\\Lib", "C:\\Lib;"},
                      DirectoryEditCase{"D:\\Other", "C:\\Lib", "C:\\Lib;D:\\Other"},
                      DirectoryEditCase{"a;b;", "C:\\Lib", "C:\\Lib;a;b;"},
                      DirectoryEditCase{";", "C:\\Lib", "C:\\Lib;;"},
                      DirectoryEditCase{"a;C:\\Lib\\", "C:\\Lib", "C:\\Lib;a;C:\\Lib\\"},
                      DirectoryEditCase{"a;C:/Lib", "C:\\Lib", "C:\\Lib;a;C:/Lib"},
                      DirectoryEditCase{"a; C:\\Lib;C:\\Lib ", "C:\\Lib",
                                        "C:\\Lib;a; C:\\Lib;C:\\Lib "},
                      DirectoryEditCase{"a;C:", "C:\\", "C:\\;a;C:"},
                      // Only a to z fold: an accented letter in the other case differs.
                      DirectoryEditCase{"C:\\CAF\xC9", "C:\\caf\xE9", "C:\\caf\xE9;C:\\CAF\xC9"},
                      // A directory holding ";" matches no entry: it goes in front unless it
                      // already stands there.
                      DirectoryEditCase{"x;a;b", "a;b", "a;b;x;a;b"},
                      DirectoryEditCase{"a;bc", "a;b", "a;b;a;bc"},
                      DirectoryEditCase{"a", "a;b", "a;b;a"},
                      // ヂ (83 61) is not ア (83 41) in a double-byte code page...
                      DirectoryEditCase{"C:\\\x83\x41;D:\\Other", "C:\\\x83\x61",
                                        "C:\\\x83\x61;C:\\\x83\x41;D:\\Other", true}));

INSTANTIATE_TEST_SUITE_P(
    MatchFirst, PutDirectoryFirstTest,
    ::testing::Values(DirectoryEditCase{"C:\\Lib;D:\\Other", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"c:\\LIB;D:\\Other", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"C:\\Lib;a;C:\\Lib", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"C:\\Lib;;a;;", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"c:\\", "C:\\", std::nullopt},
                      DirectoryEditCase{"C:\\Caf\xE9;x", "c:\\caf\xE9", std::nullopt},
                      // ...but is in a single-byte one.
                      DirectoryEditCase{"C:\\\x83\x41;x", "C:\\\x83\x61", std::nullopt},
                      DirectoryEditCase{"c:\\\x83\x61;x", "C:\\\x83\x61", std::nullopt, true},
                      // A directory holding ";" stands first.
                      DirectoryEditCase{"a;b", "a;b", std::nullopt},
                      DirectoryEditCase{"A;B;x", "a;b", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    MatchFurtherBack, PutDirectoryFirstTest,
    ::testing::Values(DirectoryEditCase{"D:\\Other;C:\\LIB", "C:\\Lib", "C:\\Lib;D:\\Other"},
                      DirectoryEditCase{"a;;C:\\Lib;b;", "C:\\Lib", "C:\\Lib;a;;b"},
                      DirectoryEditCase{"a;C:\\Lib;b;C:\\LIB", "C:\\Lib", "C:\\Lib;a;b;C:\\LIB"},
                      DirectoryEditCase{";C:\\Lib", "C:\\Lib", "C:\\Lib;"},
                      DirectoryEditCase{"a;;C:\\Lib", "c:\\lib", "c:\\lib;a;"},
                      DirectoryEditCase{"a;b;c;C:\\LIB;d;e", "C:\\Lib", "C:\\Lib;a;b;c;d;e"},
                      DirectoryEditCase{"D:\\Other;C:\\\x83\x61", "c:\\\x83\x61",
                                        "c:\\\x83\x61;D:\\Other", true}));

TEST(PutDirectoryFirstRepeatTest, ASecondRunWithTheSameDirectoryWritesNothing) {
  for (const char* directory : {"C:\\Lib", "C:\\Lib;D:\\Lib", ";", "C:\\Lib;"}) {
    for (const char* oldValue : {"", "a;b;", "x;C:\\LIB;y", ";;"}) {
      const std::string first =
          Written(PutDirectoryFirst(oldValue, directory, Encoding())).value_or(oldValue);
      EXPECT_EQ(Written(PutDirectoryFirst(first, directory, Encoding())), std::nullopt)
          << directory << " on " << oldValue;
    }
  }
}

TEST(PutDirectoryFirstMemoryTest, RunningOutOfMemoryIsAnError) {
  // The list of entries, then the new value.
  for (const std::size_t allocations : {0, 1}) {
    const testing::MemoryRunsOut memoryRunsOut(allocations);
    for (const char* oldValue : {"D:\\Other", "D:\\Other;C:\\Lib"}) {
      EXPECT_EQ(Written(PutDirectoryFirst(oldValue, "C:\\Lib", Encoding())),
                "(failed: EOutOfMemory)")
          << oldValue << " with " << allocations << " blocks left";
    }
  }
}

class TakeDirectoryOutTest : public ::testing::TestWithParam<DirectoryEditCase> {};

TEST_P(TakeDirectoryOutTest, TakesTheDirectoryOut) {
  const DirectoryEditCase& edit = GetParam();
  EXPECT_EQ(Written(TakeDirectoryOut(edit.oldValue, edit.directory, edit.Page())), edit.newValue);
}

INSTANTIATE_TEST_SUITE_P(
    NoMatch, TakeDirectoryOutTest,
    ::testing::Values(DirectoryEditCase{"", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{";;", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"a;C:\\Lib\\;C:/Lib; C:\\Lib", "C:\\Lib", std::nullopt},
                      DirectoryEditCase{"C:\\CAF\xC9", "C:\\caf\xE9", std::nullopt},
                      // A directory holding ";" is only ever where it stands first.
                      DirectoryEditCase{"x;a;b", "a;b", std::nullopt},
                      DirectoryEditCase{"a;bc", "a;b", std::nullopt},
                      // ヂ (83 61) is not ア (83 41) in a double-byte code page.
                      DirectoryEditCase{"C:\\\x83\x41;x", "C:\\\x83\x61", std::nullopt, true}));

INSTANTIATE_TEST_SUITE_P(
    Matches, TakeDirectoryOutTest,
    ::testing::Values(
        // One separator goes with each entry: the one after it, or before it for the last.
        DirectoryEditCase{"C:\\Lib;D:\\Other", "C:\\Lib", "D:\\Other"},
        DirectoryEditCase{"D:\\Other;c:\\LIB", "C:\\Lib", "D:\\Other"},
        DirectoryEditCase{"a;C:\\Lib;b", "C:\\Lib", "a;b"}, DirectoryEditCase{"A;;B", "a", ";B"},
        DirectoryEditCase{"C:\\Lib", "C:\\Lib", ""}, DirectoryEditCase{"C:\\Lib;", "C:\\Lib", ""},
        DirectoryEditCase{";C:\\Lib", "C:\\Lib", ""},
        // Every entry that names it, and nothing of the others: duplicates, empties, a final ";".
        DirectoryEditCase{"C:\\Lib;a;;C:\\LIB;a;b;C:\\lib;", "C:\\Lib", "a;;a;b;"},
        DirectoryEditCase{"x;C:\\Lib;C:\\Lib", "C:\\Lib", "x"},
        DirectoryEditCase{"C:\\Lib;C:\\Lib\\;C:\\Lib ", "C:\\Lib", "C:\\Lib\\;C:\\Lib "},
        DirectoryEditCase{"a;C:\\", "c:\\", "a"},
        // A directory holding ";" goes where it stands first, as often as it stands there.
        DirectoryEditCase{"a;b;x", "A;B", "x"}, DirectoryEditCase{"a;b", "a;b", ""},
        DirectoryEditCase{"a;b;a;b;x;a;b", "a;b", "x;a;b"}, DirectoryEditCase{";;x", ";", "x"},
        // A double-byte character is whole: 表 (95 5C) ends in a byte that looks like "\".
        DirectoryEditCase{"C:\\\x95\x5C;x;c:\\\x83\x61", "C:\\\x83\x61", "C:\\\x95\x5C;x", true},
        DirectoryEditCase{"C:\\\x83\x41;x", "C:\\\x83\x61", "x"}));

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

TEST(TakeDirectoryOutPropertyTest, InstallThenRemoveGivesBackAValueThatDidNotNameTheDirectory) {
  // 83 61 is one double-byte character in code page 932.
  for (const std::string directory : {"a", "A;", "a;a", ";", "\x83\x61"}) {
    for (const Encoding& encoding : {Encoding(), CodePage932()}) {
      for (const std::string& oldValue : SmallValues()) {
        if (Written(TakeDirectoryOut(oldValue, directory, encoding))) {
          continue;  // it names the directory
        }
        const std::optional<std::string> installed =
            Written(PutDirectoryFirst(oldValue, directory, encoding));
        ASSERT_TRUE(installed.has_value()) << oldValue;
        EXPECT_EQ(Written(TakeDirectoryOut(*installed, directory, encoding)), oldValue)
            << "directory \"" << directory << "\" on \"" << oldValue << "\"";
      }
    }
  }
}

TEST(TakeDirectoryOutPropertyTest, ASecondRemovalWritesNothingAndStayingEntriesKeepTheirBytes) {
  for (const std::string directory : {"a", "A;", "a;a", ";"}) {
    for (const std::string& oldValue : SmallValues()) {
      const auto removed = Written(TakeDirectoryOut(oldValue, directory, Encoding()));
      if (!removed) {
        continue;
      }
      EXPECT_EQ(Written(TakeDirectoryOut(*removed, directory, Encoding())), std::nullopt)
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

TEST(TakeDirectoryOutMemoryTest, RunningOutOfMemoryIsAnError) {
  // The list of entries, then the new value.
  for (const std::size_t allocations : {0, 1}) {
    const testing::MemoryRunsOut memoryRunsOut(allocations);
    EXPECT_EQ(Written(TakeDirectoryOut("a;C:\\Lib;b", "C:\\Lib", Encoding())),
              "(failed: EOutOfMemory)")
        << allocations << " blocks left";
  }
}

}  // namespace
}  // namespace libpath
