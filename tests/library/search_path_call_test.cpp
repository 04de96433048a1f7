#include "library/search_path_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/code_page_932.h"
#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "library/library_calls.h"
#include "param_name.h"
#include "runtime/failing_heap.h"
#include "system/fake_mutex_functions.h"
#include "system/fake_registry.h"
#include "system/latin_code_page.h"
#include "system/search_path_mutex_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeValue;
using testing::IdeSearchPath;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegSz;

constexpr const char* kNoValueNameText = "No key or no value name was given: nothing was done.";

bool IsThe20Ide(const IdeSearchPath& ide) { return ide.name == std::string_view("Delphi2"); }

// What a caller reads when the key cannot be opened: the 2.0 IDE is named as such.
std::string NoKeyMessage(const IdeSearchPath& ide) {
  if (IsThe20Ide(ide)) {
    return "The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\2.0\\Library of the Delphi 2.0 "
           "IDE is missing or may not be written: nothing was done.";
  }
  return "The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\3.0\\Library is missing or may "
         "not be written: nothing was done.";
}

// The call of the library on one search path, as a caller makes it, through the wiring that
// ships: over the registry of Windows 95 to Me, which keeps the ANSI bytes and has no wide
// functions (ansi_round_trip_registry_test.cpp has NT's).
template <typename Param = IdeSearchPath>
class SearchPathCallFixture : public testing::EachSearchPathFixture<Param> {
 protected:
  std::pair<int, std::string> Call(const char* directory, DirectoryEdit edit = PutDirectoryFirst) {
    return CallAt(this->Location(), directory, edit);
  }
  std::pair<int, std::string> CallAt(const SearchPathLocation& location, const char* directory,
                                     DirectoryEdit edit = PutDirectoryFirst) {
    return testing::CallLibrary(windows95, location, directory, edit);
  }
  // "Invalid data type for 'Search Path'." and the like.
  [[nodiscard]] std::string AboutValue(const std::string& before) const {
    return before + " '" + this->ide.valueName + "'.";
  }
  // The mutex that a call on the value takes.
  [[nodiscard]] std::string CreatesItsMutex() const {
    return "Create "s + SearchPathMutexName(this->Location()).InSession();
  }

  testing::LatinConversion toUtf16;
  // In the registry's log, which shows the lock taken before the key is opened.
  testing::FakeMutexFunctions mutexes{this->log};
  SystemFunctions windows95{
      .mutexes = mutexes, .ansiRegistry = &this->functions, .ansiConversion = &toUtf16};
};

using SearchPathCallTest = SearchPathCallFixture<>;

TEST_P(SearchPathCallTest, InstallThenRemoveGivesTheValueBackWithAnEmptyMessage) {
  SetSearchPath(kRegExpandSz, "D:\\Other;;\0"s);
  EXPECT_EQ(Call("C:\\Lib\\"), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->data, "C:\\Lib;D:\\Other;;\0"s);
  // Already first: nothing written, still done.
  log.clear();
  EXPECT_EQ(Call("c:\\lib"), std::make_pair(0, ""s));
  EXPECT_EQ(std::count(log.begin(), log.end(), OnValue("SetValue")), 0);

  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->type, kRegSz);
  EXPECT_EQ(SearchPath()->data, "D:\\Other;;\0"s);
  // Already gone: still done.
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(0, ""s));
}

TEST_P(SearchPathCallTest, EachOtherOutcomeHasItsCodeAndOneLine) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(1, AboutValue("Invalid data type for")));
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut),
            std::make_pair(1, AboutValue("Invalid data type for")));
  EXPECT_EQ(SearchPath()->data, "\x01\0\0\0"s);

  SetSearchPath(kRegSz, "D:\\Other\0"s);
  functions.setValueResult = testing::kAccessDenied;
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(1, AboutValue("Failed to set data for")));
  EXPECT_EQ(SearchPath()->data, "D:\\Other\0"s);

  functions.readOnlyKeys.insert(ide.keyPath);
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(2, NoKeyMessage(ide)));
  functions.keys.clear();
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(2, NoKeyMessage(ide)));
  EXPECT_TRUE(functions.keys.empty());

  log.clear();
  for (const char* directory : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(Call(directory), std::make_pair(3, std::string(kNoDirectoryMessage)));
    EXPECT_EQ(Call(directory, TakeDirectoryOut),
              std::make_pair(3, std::string(kNoDirectoryMessage)));
  }
  // Nothing is touched for a missing directory, not even the lock.
  EXPECT_TRUE(log.empty());
  for (const std::string& message :
       {NoKeyMessage(ide), std::string(kNoDirectoryMessage), std::string(kNoValueNameText)}) {
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(message.back(), '.');
  }
}

TEST_P(SearchPathCallTest, AMissingKeyOrValueNameIsCodeFourAndTouchesNothing) {
  SetSearchPath(kRegSz, "C:\\Lib;D:\\Other\0"s);
  log.clear();
  const std::vector<const char*> keys = {nullptr, "", ide.keyPath};
  const std::vector<const char*> names = {nullptr, "", ide.valueName};
  for (const char* key : keys) {
    for (const char* name : names) {
      if (key == ide.keyPath && name == ide.valueName) {
        continue;
      }
      // Told before a missing directory.
      for (const char* directory : {"C:\\Lib", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(CallAt({key, name}, directory, TakeDirectoryOut),
                  std::make_pair(4, std::string(kNoValueNameText)))
            << (key == nullptr ? "(null)" : key) << " " << (name == nullptr ? "(null)" : name);
      }
    }
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SearchPath()->data, "C:\\Lib;D:\\Other\0"s);
}

TEST_P(SearchPathCallTest, TheKeyOfThe20IdeInAnyLetterCaseIsNamedAsGiven) {
  functions.keys.clear();
  const char* key = IsThe20Ide(ide) ? "SOFTWARE\\borland\\DELPHI\\2.0\\library"
                                    : "SOFTWARE\\borland\\DELPHI\\3.0\\library";
  const std::string named = "The key HKEY_CURRENT_USER\\"s + key;
  const std::string ofThe20Ide = IsThe20Ide(ide) ? " of the Delphi 2.0 IDE" : "";
  EXPECT_EQ(CallAt({key, "searchPATH"}, "C:\\Lib"),
            std::make_pair(
                2, named + ofThe20Ide + " is missing or may not be written: nothing was done."));
  // Another value of the 2.0 IDE's key is no longer the 2.0 IDE's search path.
  EXPECT_EQ(CallAt({key, "Search Path"}, "C:\\Lib"),
            std::make_pair(2, named + " is missing or may not be written: nothing was done."));
}

TEST_P(SearchPathCallTest, RunningOutOfMemoryAtEveryAllocationIsCodeOneAndKeepsNoBlock) {
  const std::string oldValue = "A;B;C:\\Lib;D;E\0"s;
  for (DirectoryEdit edit : {PutDirectoryFirst, TakeDirectoryOut}) {
    testing::RunOutOfMemoryAtEveryAllocation(
        [&] {
          SetSearchPath(kRegSz, oldValue);
          return Call("C:\\Lib", edit);
        },
        [&](const std::pair<int, std::string>& result, std::size_t allocations) {
          EXPECT_EQ(functions.OpenKeyCount(), 0U);
          if (result.first == 1) {
            EXPECT_EQ(result.second, "Out of memory.") << allocations << " allocations";
            EXPECT_EQ(SearchPath()->data, oldValue);
            return false;
          }
          EXPECT_EQ(result, std::make_pair(0, ""s)) << allocations << " allocations";
          EXPECT_NE(SearchPath()->data, oldValue);
          return true;
        });
  }
}

INSTANTIATE_TEST_SUITE_P(Ide, SearchPathCallTest, testing::EachIdeSearchPath(),
                         testing::ParamName());

// A directory installed into a value and removed again: the value between, and the value after.
struct RoundTripCase {
  const char* name;
  std::optional<FakeValue> before;
  const char* directory;
  std::string installed;
  std::string removed;
  bool doubleByte = false;  // in code page 932 rather than a single-byte one
};

void PrintTo(const RoundTripCase& testCase, std::ostream* out) { *out << testCase.name; }

class SearchPathCallRoundTripTest
    : public SearchPathCallFixture<std::tuple<IdeSearchPath, RoundTripCase>> {};

TEST_P(SearchPathCallRoundTripTest, InstallsAndRemovesByteForByteOnTheValueAsked) {
  const RoundTripCase& trip = std::get<1>(GetParam());
  if (trip.before) {
    SetSearchPath(trip.before->type, trip.before->data);
  }
  if (trip.doubleByte) {
    windows95.ansiCodePage = testing::CodePage932();
  }
  EXPECT_EQ(Call(trip.directory), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->type, kRegSz);
  EXPECT_EQ(SearchPath()->data, trip.installed);
  EXPECT_EQ(mutexes.log.front(), CreatesItsMutex());
  EXPECT_EQ(Call(trip.directory, TakeDirectoryOut), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->data, trip.removed);
  // No other value or key was written.
  EXPECT_EQ(functions.values.size(), 1U);
  EXPECT_EQ(functions.values[ide.keyPath].size(), 1U);
  EXPECT_EQ(std::count(log.begin(), log.end(), OnValue("SetValue")), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SearchPathCallRoundTripTest,
    ::testing::Combine(
        testing::EachIdeSearchPath(),
        ::testing::Values(
            RoundTripCase{"TwoEntries", FakeValue{kRegSz, "D:\\Other;E:\\X\0"s}, "C:\\Lib",
                          "C:\\Lib;D:\\Other;E:\\X\0"s, "D:\\Other;E:\\X\0"s},
            RoundTripCase{"EmptyEntriesAndFinalSeparator", FakeValue{kRegSz, ";D:\\Other;;x;\0"s},
                          "C:\\Lib\\", "C:\\Lib;;D:\\Other;;x;\0"s, ";D:\\Other;;x;\0"s},
            RoundTripCase{"HighBytes", FakeValue{kRegSz, "C:\\Caf\xE9;\x80\xFF\0"s}, "C:\\Lib\xE9",
                          "C:\\Lib\xE9;C:\\Caf\xE9;\x80\xFF\0"s, "C:\\Caf\xE9;\x80\xFF\0"s},
            RoundTripCase{"ExpandWrittenAsText", FakeValue{kRegExpandSz, "%X%\\Lib\0"s}, "C:\\Lib",
                          "C:\\Lib;%X%\\Lib\0"s, "%X%\\Lib\0"s},
            RoundTripCase{"NoTerminatingNul", FakeValue{kRegSz, "D:\\Other"}, "C:\\Lib",
                          "C:\\Lib;D:\\Other\0"s, "D:\\Other\0"s},
            RoundTripCase{"MissingValue", std::nullopt, "C:\\Lib", "C:\\Lib;\0"s, "\0"s},
            // 表 (95 5C) keeps its second byte; ヂ (83 61) does not match ア (83 41).
            RoundTripCase{"DoubleByteKeepsItsSecondByte",
                          FakeValue{kRegSz, "C:\\\x83\x41;D:\\Other\0"s}, "C:\\\x95\x5C",
                          "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s, "C:\\\x83\x41;D:\\Other\0"s,
                          true},
            RoundTripCase{"DoubleByteMatchesWholeCharacters",
                          FakeValue{kRegSz, "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s},
                          "C:\\\x83\x61", "C:\\\x83\x61;C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s,
                          "C:\\\x95\x5C;C:\\\x83\x41;D:\\Other\0"s, true})),
    testing::ParamName());

// A Unicode caller's text: from ASCII, for the names of the tests' search paths.
std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// The wide call over the wide registry of Windows NT, on one search path.
template <typename Param = IdeSearchPath>
class WideSearchPathCallFixture : public testing::EachSearchPathFixture<Param> {
 protected:
  WideSearchPathCallFixture() { wide.keys.insert(Wide(this->ide.keyPath)); }

  void SetWideSearchPath(std::uint32_t type, const std::u16string& units) {
    wide.values[Wide(this->ide.keyPath)][Wide(this->ide.valueName)] =
        FakeValue{type, testing::BytesOfUnits(units)};
  }
  std::u16string WideSearchPath() {
    const std::string& bytes = wide.values[Wide(this->ide.keyPath)][Wide(this->ide.valueName)].data;
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    std::copy_n(bytes.data(), units.size() * sizeof(char16_t),
                reinterpret_cast<char*>(units.data()));
    return units;
  }
  // The code, and the message left in 256 units.
  std::pair<int, std::u16string> CallWide(const char16_t* key, const char16_t* value,
                                          const char16_t* directory,
                                          DirectoryEdit edit = PutDirectoryFirst,
                                          bool onNt = true) {
    return testing::CallLibraryWide(onNt ? nt : windows95, key, value, directory, edit);
  }
  std::pair<int, std::u16string> CallWide(const char16_t* directory,
                                          DirectoryEdit edit = PutDirectoryFirst) {
    return CallWide(keyPath.c_str(), valueName.c_str(), directory, edit);
  }

  const std::u16string keyPath = Wide(this->ide.keyPath);
  const std::u16string valueName = Wide(this->ide.valueName);
  testing::FakeWideRegistryFunctions wide{this->log};
  testing::LatinConversion toUtf16;
  testing::FakeMutexFunctions mutexes;
  SystemFunctions nt{.mutexes = mutexes,
                     .ansiRegistry = &this->functions,
                     .ansiConversion = &toUtf16,
                     .wideRegistry = &wide};
  SystemFunctions windows95{
      .mutexes = mutexes, .ansiRegistry = &this->functions, .ansiConversion = &toUtf16};
};

using WideSearchPathCallTest = WideSearchPathCallFixture<>;

TEST_P(WideSearchPathCallTest, WithoutTheWideFunctionsItIsCodeFiveAndTouchesNothing) {
  SetWideSearchPath(kRegSz, u"D:\\Other\0"s);
  for (DirectoryEdit edit : {PutDirectoryFirst, TakeDirectoryOut}) {
    EXPECT_EQ(CallWide(keyPath.c_str(), valueName.c_str(), u"C:\\Lib", edit, false),
              std::make_pair(5, u"The wide functions need Windows NT: nothing was done."s));
    EXPECT_EQ(CallWide(nullptr, nullptr, nullptr, edit, false).first, 5);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(mutexes.log.empty());
  EXPECT_EQ(WideSearchPath(), u"D:\\Other\0"s);
}

TEST_P(WideSearchPathCallTest, AMissingTextIsCodeFourOrThreeAndTouchesNothing) {
  SetWideSearchPath(kRegSz, u"C:\\Lib\0"s);
  const std::u16string noValueName = Wide(kNoValueNameText);
  const std::u16string noDirectory = Wide(kNoDirectoryMessage);
  for (const char16_t* missing : {static_cast<const char16_t*>(nullptr), u""}) {
    EXPECT_EQ(CallWide(missing, valueName.c_str(), u"C:\\Lib", TakeDirectoryOut),
              std::make_pair(4, noValueName));
    EXPECT_EQ(CallWide(keyPath.c_str(), missing, u"C:\\Lib", TakeDirectoryOut),
              std::make_pair(4, noValueName));
    EXPECT_EQ(CallWide(missing, TakeDirectoryOut), std::make_pair(3, noDirectory));
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(mutexes.log.empty());
  EXPECT_EQ(WideSearchPath(), u"C:\\Lib\0"s);
}

TEST_P(WideSearchPathCallTest, WritesUtf16WithItsNulAndAsksTheLockOfTheValue) {
  SetWideSearchPath(kRegExpandSz, u"D:\\Other\0"s);
  EXPECT_EQ(CallWide(u"C:\\Lib\\"), std::make_pair(0, u""s));
  EXPECT_EQ(WideSearchPath(), u"C:\\Lib;D:\\Other\0"s);
  EXPECT_EQ(wide.values[keyPath][valueName].type, kRegSz);
  // ASCII names are the same bytes as the ANSI caller's: the same lock.
  EXPECT_EQ(mutexes.log,
            (std::vector<std::string>{"Create "s + SearchPathMutexName(Location()).InSession(),
                                      "Wait " + std::to_string(kSearchPathLockTimeoutMs), "Release",
                                      "Close"}));
  EXPECT_EQ(wide.OpenKeyCount(), 0U);
}

TEST_P(WideSearchPathCallTest, RunningOutOfMemoryAtEveryAllocationIsCodeOneAndKeepsNoBlock) {
  const std::u16string oldValue = u"A;Б;C:\\Lib;表;E\0"s;
  for (DirectoryEdit edit : {PutDirectoryFirst, TakeDirectoryOut}) {
    testing::RunOutOfMemoryAtEveryAllocation(
        [&] {
          SetWideSearchPath(kRegSz, oldValue);
          return CallWide(u"C:\\Lib", edit);
        },
        [&](const std::pair<int, std::u16string>& result, std::size_t allocations) {
          EXPECT_EQ(wide.OpenKeyCount(), 0U);
          if (result.first == 1) {
            EXPECT_FALSE(result.second.empty()) << allocations << " allocations";
            EXPECT_EQ(WideSearchPath(), oldValue) << allocations << " allocations";
            return false;
          }
          EXPECT_EQ(result, std::make_pair(0, u""s)) << allocations << " allocations";
          EXPECT_NE(WideSearchPath(), oldValue);
          return true;
        });
  }
}

INSTANTIATE_TEST_SUITE_P(Ide, WideSearchPathCallTest, testing::EachIdeSearchPath(),
                         testing::ParamName());

// A Unicode directory installed into a Unicode value and removed again.
struct WideRoundTripCase {
  const char* name;
  std::u16string before;
  std::u16string directory;
  std::u16string installed;
};

void PrintTo(const WideRoundTripCase& testCase, std::ostream* out) { *out << testCase.name; }

class WideSearchPathCallRoundTripTest
    : public WideSearchPathCallFixture<std::tuple<IdeSearchPath, WideRoundTripCase>> {};

TEST_P(WideSearchPathCallRoundTripTest, KeepsEveryUnitThroughInstallAndRemove) {
  const WideRoundTripCase& trip = std::get<1>(GetParam());
  SetWideSearchPath(kRegSz, trip.before);
  EXPECT_EQ(CallWide(trip.directory.c_str()), std::make_pair(0, u""s));
  EXPECT_EQ(WideSearchPath(), trip.installed) << testing::Printable(WideSearchPath());
  EXPECT_EQ(CallWide(trip.directory.c_str(), TakeDirectoryOut), std::make_pair(0, u""s));
  EXPECT_EQ(WideSearchPath(), trip.before) << testing::Printable(WideSearchPath());
}

INSTANTIATE_TEST_SUITE_P(
    Values, WideSearchPathCallRoundTripTest,
    ::testing::Combine(
        testing::EachIdeSearchPath(),
        ::testing::Values(WideRoundTripCase{"Cyrillic", u"D:\\Другой;;x;\0"s, u"C:\\Библиотека\\",
                                            u"C:\\Библиотека;D:\\Другой;;x;\0"s},
                          WideRoundTripCase{"Cjk", u"D:\\表\\庫;E:\\X\0"s, u"C:\\ライブラリ",
                                            u"C:\\ライブラリ;D:\\表\\庫;E:\\X\0"s},
                          // 衣 (U+8863) and 表 (U+8868) differ in their last unit's low bits only.
                          WideRoundTripCase{"OnlyTheSameUnitsMatch", u"C:\\衣;D:\\Other\0"s,
                                            u"C:\\表", u"C:\\表;C:\\衣;D:\\Other\0"s},
                          WideRoundTripCase{"SurrogatePair", u"D:\\\xD83D\xDE00;x\0"s,
                                            u"C:\\\xD83D\xDE01",
                                            u"C:\\\xD83D\xDE01;D:\\\xD83D\xDE00;x\0"s},
                          WideRoundTripCase{"LoneSurrogates", u"D:\\\xDC00x;\xD800\0"s,
                                            u"C:\\\xD800", u"C:\\\xD800;D:\\\xDC00x;\xD800\0"s},
                          // Units whose two bytes in memory are ';' and '\'.
                          WideRoundTripCase{"UnitsOfSeparatorBytes", u"D:\\\x5C3B;x\0"s,
                                            u"C:\\\x3B5C", u"C:\\\x3B5C;D:\\\x5C3B;x\0"s})),
    testing::ParamName());

TEST(WideSearchPathMessageTest, QuotesANonAsciiKeyAndValueNameExactly) {
  std::vector<std::string> log;
  testing::FakeRegistryFunctions ansi{log};
  testing::FakeWideRegistryFunctions wide{log};
  testing::FakeMutexFunctions mutexes;
  SystemFunctions nt{.mutexes = mutexes, .ansiRegistry = &ansi, .wideRegistry = &wide};
  const std::u16string keyPath = u"Software\\Ключ\\表";
  const std::u16string valueName = u"Путь \xD83D\xDE00 表";
  wide.keys.insert(keyPath);
  wide.values[keyPath][valueName] = FakeValue{kRegDword, "\x01\0\0\0"s};

  EXPECT_EQ(testing::CallLibraryWide(nt, keyPath.c_str(), valueName.c_str(), u"C:\\Lib",
                                     PutDirectoryFirst),
            std::make_pair(1, u"Invalid data type for '" + valueName + u"'."));

  wide.keys.clear();
  EXPECT_EQ(testing::CallLibraryWide(nt, keyPath.c_str(), valueName.c_str(), u"C:\\Lib",
                                     PutDirectoryFirst),
            std::make_pair(2, u"The key HKEY_CURRENT_USER\\" + keyPath +
                                  u" is missing or may not be written: nothing was done."));
  EXPECT_EQ(wide.values[keyPath][valueName].data, "\x01\0\0\0"s);
}

}  // namespace
}  // namespace libpath
