#include "library/nsis_plugin_call.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/search_path_fixture.h"
#include "library/library_call_image.h"
#include "library/search_path_call.h"
#include "library/stand_in_nsis.h"
#include "runtime/failing_heap.h"
#include "system/fake_mutex_functions.h"
#include "system/latin_code_page.h"
#include "system/search_path_mutex_name.h"

namespace libpath {
namespace {

// What the library's side of a call answers over: the fakes of the case's fixture.
SystemFunctions* theFunctions = nullptr;

}  // namespace

// The library's side of a call, which the images answer over Windows' own functions.
int AnswerLibraryCall(const SearchPathLocation& location, const char* directory, DirectoryEdit edit,
                      char* message, unsigned int messageSize) {
  return CallSearchPathEdit(location, directory, edit, message, messageSize, *theFunctions);
}

int AnswerWideLibraryCall(const char16_t* keyPath, const char16_t* valueName,
                          const char16_t* directory, DirectoryEdit edit, char16_t* message,
                          unsigned int messageSize) {
  return CallWideSearchPathEdit(keyPath, valueName, directory, edit, message, messageSize,
                                *theFunctions);
}

namespace {

using namespace std::string_literals;
using testing::NsisString;
using testing::StandInNsis;
using testing::Widen;

// The string size as NSIS hands it to a plugin function.
constexpr int kStringSize = static_cast<int>(testing::kStringSize);

// The plugin functions over the fixture's registry and lock, in the installer's text as this
// build of the plugin has it: each pops, calls and pushes as its export does.
class NsisPluginCallTest : public testing::SearchPathFixture {
 protected:
  NsisPluginCallTest() { theFunctions = &windows; }

  // libpath::Install DIRECTORY.
  void Install() {
    const PluginCall call = PopDirectory(&nsis.top, kStringSize);
    PushAnswer(call, EditDelphi2SearchPath(call, PutDirectoryFirst));
  }
  // libpath::InstallIn or libpath::RemoveIn KEY VALUE DIRECTORY.
  void EditIn(DirectoryEdit edit) {
    const PluginCall call = PopLocationAndDirectory(&nsis.top, kStringSize);
    PushAnswer(call, EditSearchPathIn(call, edit));
  }
  // Pushes the texts as NSIS pushes a call's arguments: the first ends on top.
  void PushArguments(std::initializer_list<std::string> arguments) {
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument) {
      nsis.Push(Widen(*argument));
    }
  }
  // What the installer pops after the call: the code, then the message.
  std::pair<std::string, std::string> PopCodeAndMessage() {
    const NsisString code = nsis.Pop();
    const NsisString message = nsis.Pop();
    return {{code.begin(), code.end()}, {message.begin(), message.end()}};
  }

  StandInNsis nsis;
  // In the registry's log, which shows the lock taken before the key is opened.
  testing::FakeMutexFunctions mutexes{log};
  testing::LatinConversion toUtf16;
  testing::LatinWideRegistry wideOverAnsi{functions};
  // Windows 95 to Me for the ANSI plugin; for the Unicode one NT, whose wide registry sees the
  // same values.
  SystemFunctions windows{.mutexes = mutexes,
                          .ansiRegistry = &functions,
                          .ansiConversion = &toUtf16,
                          .wideRegistry = sizeof(NsisChar) == 1 ? nullptr : &wideOverAnsi};
};

TEST_F(NsisPluginCallTest, PopsTheDirectoryAndPushesMessageAndCodeOverWhatWasBelow) {
  SetSearchPath(kRegSz, "D:\\Other\0"s);
  nsis.Push(Widen("below"));
  nsis.Push(Widen("C:\\Lib"));
  Install();
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(nsis.Pop(), Widen("below"));
  EXPECT_EQ(SearchPath()->data, "C:\\Lib;D:\\Other\0"s);

  SetSearchPath(4, "\x01\0\0\0"s);
  nsis.Push(Widen("C:\\Lib"));
  Install();
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("1"s, "Invalid data type for 'SearchPath'."s));
  EXPECT_EQ(nsis.Depth(), 0U);
  EXPECT_TRUE(nsis.entries.empty());
}

TEST_F(NsisPluginCallTest, AnEmptyStackOrAnEmptyDirectoryIsCodeThree) {
  Install();
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));

  nsis.Push(Widen(""));
  Install();
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));
  EXPECT_EQ(nsis.Depth(), 0U);
}

TEST_F(NsisPluginCallTest, WithoutMemoryItSaysSoOrLeavesTheStackWithoutItsDirectory) {
  for (std::size_t allocations = 0; allocations < 2; ++allocations) {
    nsis.Push(Widen("below"));
    nsis.Push(Widen("C:\\Lib"));
    const std::size_t blocksBefore = testing::BlocksInUse();
    {
      const testing::MemoryRunsOut memoryRunsOut(allocations);
      Install();
    }
    EXPECT_EQ(testing::BlocksInUse(), blocksBefore);
    EXPECT_EQ(PopCodeAndMessage(), std::make_pair("1"s, "Out of memory."s));
    EXPECT_EQ(nsis.Pop(), Widen("below"));
  }
  // No entry for the message: nothing is pushed, and the directory is gone all the same.
  nsis.Push(Widen("below"));
  nsis.Push(Widen("C:\\Lib"));
  nsis.entriesLeft = 0;
  Install();
  EXPECT_EQ(nsis.Pop(), Widen("below"));
}

constexpr const char* kDelphi3Key = "Software\\Borland\\Delphi\\3.0\\Library";

TEST_F(NsisPluginCallTest, InstallInPopsKeyValueAndDirectoryInThatOrder) {
  functions.keys.insert(kDelphi3Key);
  functions.values[kDelphi3Key]["Search Path"] = testing::FakeValue{kRegSz, "D:\\Other\0"s};
  nsis.Push(Widen("below"));
  PushArguments({kDelphi3Key, "Search Path", "C:\\Lib\\"});
  EditIn(PutDirectoryFirst);
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(nsis.Pop(), Widen("below"));
  EXPECT_EQ(functions.values[kDelphi3Key]["Search Path"].data, "C:\\Lib;D:\\Other\0"s);
  EXPECT_EQ(log.front(),
            "Create "s + SearchPathMutexName({kDelphi3Key, "Search Path"}).InSession());
  // The 2.0 IDE's value is another.
  EXPECT_FALSE(SearchPath().has_value());

  PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
  EditIn(TakeDirectoryOut);
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(functions.values[kDelphi3Key]["Search Path"].data, "D:\\Other\0"s);
  EXPECT_EQ(nsis.Depth(), 0U);
  EXPECT_TRUE(nsis.entries.empty());
}

TEST_F(NsisPluginCallTest, InstallInWithoutItsTextsIsCodeFourOrThreeAndTouchesNothing) {
  const std::string noValueName = "No key or no value name was given: nothing was done.";
  const std::vector<std::pair<std::vector<std::string>, std::string>> calls = {
      {{}, "4"},
      {{kDelphi3Key}, "4"},
      {{"", "Search Path", "C:\\Lib"}, "4"},
      {{kDelphi3Key, "", "C:\\Lib"}, "4"},
      {{kDelphi3Key, "Search Path"}, "3"},
      {{kDelphi3Key, "Search Path", ""}, "3"},
  };
  for (const auto& [arguments, code] : calls) {
    // The installer pushes the last argument first.
    for (const std::string& argument :
         std::vector<std::string>(arguments.rbegin(), arguments.rend())) {
      nsis.Push(Widen(argument));
    }
    EditIn(PutDirectoryFirst);
    EXPECT_EQ(PopCodeAndMessage(),
              std::make_pair(code, code == "4" ? noValueName : std::string(kNoDirectoryMessage)))
        << arguments.size() << " arguments";
    EXPECT_EQ(nsis.Depth(), 0U);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(NsisPluginCallTest, InstallInWithoutMemorySaysSoAndTakesItsThreeTexts) {
  functions.keys.insert(kDelphi3Key);
  for (std::size_t allocations = 0; allocations < 2; ++allocations) {
    nsis.Push(Widen("below"));
    PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
    const std::size_t blocksBefore = testing::BlocksInUse();
    {
      const testing::MemoryRunsOut memoryRunsOut(allocations);
      EditIn(PutDirectoryFirst);
    }
    EXPECT_EQ(testing::BlocksInUse(), blocksBefore);
    EXPECT_EQ(PopCodeAndMessage(), std::make_pair("1"s, "Out of memory."s));
    EXPECT_EQ(nsis.Pop(), Widen("below"));
  }
  nsis.Push(Widen("below"));
  PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
  nsis.entriesLeft = 0;
  EditIn(PutDirectoryFirst);
  EXPECT_EQ(nsis.Pop(), Widen("below"));
  EXPECT_EQ(nsis.Depth(), 0U);
}

#ifdef LIBPATH_NSIS_UNICODE
TEST_F(NsisPluginCallTest, ADirectoryTheCodePageCannotHoldIsCodeThreeForThe2Point0Ide) {
  SetSearchPath(kRegSz, "D:\\Other\0"s);
  nsis.Push(u"C:\\表");
  Install();
  EXPECT_EQ(PopCodeAndMessage(), std::make_pair("3"s, std::string(kNotAnsiMessage)));
  // Never a "?" in the directory's place.
  EXPECT_EQ(SearchPath()->data, "D:\\Other\0"s);
  EXPECT_EQ(nsis.Depth(), 0U);
}

TEST_F(NsisPluginCallTest, InstallInQuotesAKeyBeyondAnyCodePageExactly) {
  const std::u16string key = u"Software\\Ключ\\表\xD83D\xDE00";
  nsis.Push(u"C:\\Lib");
  nsis.Push(u"Search Path");
  nsis.Push(key);
  EditIn(PutDirectoryFirst);
  EXPECT_EQ(nsis.Pop(), u"2");
  EXPECT_EQ(nsis.Pop(), u"The key HKEY_CURRENT_USER\\" + key +
                            u" is missing or may not be written: nothing was done.");
  EXPECT_EQ(nsis.Depth(), 0U);
}
#endif

}  // namespace
}  // namespace libpath
