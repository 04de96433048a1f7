#include "system/call_wiring.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/utf16_strings.h"
#include "core/search_path_transaction.h"
#include "param_name.h"
#include "system/fake_mutex_functions.h"
#include "system/fake_registry.h"
#include "system/latin_code_page.h"
#include "system/search_path_mutex_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::LatinOfUnits;
using testing::UnitsOfLatin;

// Windows in a code page that holds U+0000 to U+00FF, its registry's values kept in that code
// page and seen as UTF-16 by the wide functions, as NT sees them.
struct FakeWindows {
  std::vector<std::string> log;
  testing::FakeRegistryFunctions ansi{log};
  testing::LatinWideRegistry wide{ansi};
  testing::LatinConversion toUtf16;
  testing::FakeMutexFunctions mutexes;
  SystemFunctions program{.mutexes = mutexes, .ansiRegistry = &ansi};
  SystemFunctions windows95{.mutexes = mutexes, .ansiRegistry = &ansi, .ansiConversion = &toUtf16};
  SystemFunctions nt{
      .mutexes = mutexes, .ansiRegistry = &ansi, .ansiConversion = &toUtf16, .wideRegistry = &wide};
};

// One kind of call: an install through its wiring over the fakes, given the caller's texts in
// UTF-16 and handing them over in the caller's encoding: the ANSI code page's, or unit bytes.
struct CallKind {
  const char* name;
  Result<TransactionEnd> (*install)(FakeWindows& windows, const std::u16string& keyPath,
                                    const std::u16string& valueName,
                                    const std::u16string& directory);
};

void PrintTo(const CallKind& kind, std::ostream* out) { *out << kind.name; }

std::string UnitBytes(const std::u16string& units) { return testing::BytesOf(units); }

template <typename Wiring, SystemFunctions FakeWindows::*kFunctions>
Result<TransactionEnd> InstallAnsi(FakeWindows& windows, const std::u16string& keyPath,
                                   const std::u16string& valueName,
                                   const std::u16string& directory) {
  Wiring wiring(windows.*kFunctions);
  return EditSearchPath({LatinOfUnits(keyPath).c_str(), LatinOfUnits(valueName).c_str()},
                        LatinOfUnits(directory), PutDirectoryFirst, wiring.Access());
}

Result<TransactionEnd> InstallWide(FakeWindows& windows, const std::u16string& keyPath,
                                   const std::u16string& valueName,
                                   const std::u16string& directory) {
  WideLibraryCallWiring wiring(windows.nt, {keyPath.c_str(), valueName.c_str()});
  return EditSearchPath({UnitBytes(keyPath).c_str(), UnitBytes(valueName).c_str()},
                        UnitBytes(directory), PutDirectoryFirst, wiring.Access());
}

constexpr std::array<CallKind, 4> kKinds = {{
    {"Program", InstallAnsi<ProgramCallWiring, &FakeWindows::program>},
    {"AnsiLibraryOnWindows95", InstallAnsi<AnsiLibraryCallWiring, &FakeWindows::windows95>},
    {"AnsiLibraryOnNt", InstallAnsi<AnsiLibraryCallWiring, &FakeWindows::nt>},
    {"WideLibrary", InstallWide},
}};

// A directory as the caller gives it, and the entry it becomes.
struct DirectoryCase {
  const char* name;
  std::u16string directory;
  std::u16string entry;
};

void PrintTo(const DirectoryCase& testCase, std::ostream* out) { *out << testCase.name; }

class CallWiringTest : public ::testing::TestWithParam<std::tuple<CallKind, DirectoryCase>> {};

TEST_P(CallWiringTest, DropsATrailingBackslashCountingTheCallersCharacters) {
  const auto& [kind, directory] = GetParam();
  FakeWindows windows;
  const std::string key = "Software\\Borland\\Delphi\\3.0\\Library";
  windows.ansi.keys.insert(key);
  windows.ansi.values[key]["Search Path"] = testing::FakeValue{kRegSz, "D:\\X\0"s};
  const Result<TransactionEnd> end =
      kind.install(windows, UnitsOfLatin(key), u"Search Path", directory.directory);
  ASSERT_FALSE(end.Failed());
  EXPECT_EQ(end.Value(), TransactionEnd::Done);
  EXPECT_EQ(UnitsOfLatin(windows.ansi.values[key]["Search Path"].data),
            directory.entry + u";D:\\X\0"s);
  EXPECT_EQ(windows.ansi.OpenKeyCount(), 0U);
  EXPECT_EQ(windows.mutexes.log.back(), "Close");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CallWiringTest,
    ::testing::Combine(
        ::testing::ValuesIn(kKinds),
        ::testing::Values(DirectoryCase{"Dropped", u"C:\\Lib\\", u"C:\\Lib"},
                          DirectoryCase{"DriveRootKept", u"C:\\", u"C:\\"},
                          // Three characters: seven unit bytes, but a Unicode caller counts units.
                          DirectoryCase{"ThreeCharactersKept", u"\u00E9\u00E9\\",
                                        u"\u00E9\u00E9\\"},
                          DirectoryCase{"FourCharactersDropped", u"\u00E9\u00E9\u00E9\\",
                                        u"\u00E9\u00E9\u00E9"})),
    testing::ParamName());

// The mutex that a call of `kind` on the value creates first.
std::string MutexOf(const CallKind& kind, const std::u16string& key, const std::u16string& value) {
  FakeWindows windows;
  // The key is missing: the lock is taken all the same, before the key is opened.
  EXPECT_FALSE(kind.install(windows, key, value, u"C:\\Lib").Failed());
  return windows.mutexes.log.empty() ? "" : windows.mutexes.log.front();
}

TEST(CallWiringLockTest, EveryKindTakesTheMutexOfAnAsciiValueThatEveryReleaseTakes) {
  const std::string name =
      "Create "s +
      SearchPathMutexName({"Software\\Borland\\Delphi\\3.0\\Library", "Search Path"}).InSession();
  for (const CallKind& kind : kKinds) {
    EXPECT_EQ(MutexOf(kind, u"Software\\Borland\\Delphi\\3.0\\Library", u"Search Path"), name)
        << kind.name;
    // Only a to z fold, as in the entries.
    EXPECT_EQ(MutexOf(kind, u"SOFTWARE\\borland\\delphi\\3.0\\library", u"search PATH"), name)
        << kind.name;
  }
}

TEST(CallWiringLockTest, TheLibrarysKindsTakeOneMutexForAValueWithANonAsciiName) {
  const std::u16string key = u"Software\\Caf\u00E9\\Library";
  const std::u16string value = u"Search Path \u00E9";
  const std::string name =
      "Create "s +
      SearchPathMutexName({UnitBytes(key).c_str(), UnitBytes(value).c_str()}).InSession();
  // The programs edit the 2.0 value alone, whose names are ASCII.
  for (const CallKind& kind : std::span(kKinds).subspan(1)) {
    EXPECT_EQ(MutexOf(kind, key, value), name) << kind.name;
    // Only a to z fold: \u00C9 is another letter than \u00E9.
    EXPECT_EQ(MutexOf(kind, u"SOFTWARE\\CAF\u00E9\\LIBRARY", u"search path \u00E9"), name)
        << kind.name;
    EXPECT_NE(MutexOf(kind, u"Software\\Caf\u00C9\\Library", value), name) << kind.name;
  }
}

}  // namespace
}  // namespace libpath
