#include "library/nsis_plugin_call.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/cesu8.h"
#include "core/search_path_fixture.h"
#include "library/search_path_call.h"
#include "library/stand_in_nsis.h"
#include "runtime/failing_heap.h"
#include "system/fake_mutex_functions.h"
#include "system/latin_to_utf16.h"
#include "system/search_path_mutex_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::StandInNsis;
using testing::Widen;

template <typename Char>
class NsisPluginCallTest : public testing::SearchPathFixture {
 protected:
  // libpath::Install with the fixture's registry and lock behind it, as the ANSI plugin calls the
  // library and as the Unicode one calls it.
  void Install() {
    auto stack = nsis.PluginStack();
    CallWithTexts(stack, false,
                  [this](const Char* /*keyPath*/, const Char* /*valueName*/, const Char* directory,
                         Char* message, unsigned int size) {
                    if constexpr (sizeof(Char) == 1) {
                      return CallSearchPathEdit(kDelphi2SearchPath, directory, PutDirectoryFirst,
                                                message, size, this->ansiCaller);
                    } else {
                      static constexpr auto kKeyPath = Utf16OfAscii(kLibraryKeyPathText);
                      static constexpr auto kValueName = Utf16OfAscii(kSearchPathValueNameText);
                      return CallWideSearchPathEdit(kKeyPath.data(), kValueName.data(), directory,
                                                    PutDirectoryFirst, message, size,
                                                    this->unicodeCaller);
                    }
                  });
  }
  // libpath::InstallIn or libpath::RemoveIn, likewise.
  void EditIn(DirectoryEdit edit) {
    auto stack = nsis.PluginStack();
    CallWithTexts(stack, true,
                  [this, edit](const Char* key, const Char* value, const Char* directory,
                               Char* message, unsigned int size) {
                    if constexpr (sizeof(Char) == 1) {
                      return CallSearchPathEdit({key, value}, directory, edit, message, size,
                                                this->ansiCaller);
                    } else {
                      return CallWideSearchPathEdit(key, value, directory, edit, message, size,
                                                    this->unicodeCaller);
                    }
                  });
  }
  // Pushes the texts as NSIS pushes a call's arguments: the first ends on top.
  void PushArguments(std::initializer_list<std::string> arguments) {
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument) {
      nsis.Push(Widen<Char>(*argument));
    }
  }
  testing::FakeMutexFunctions mutexes;
  testing::LatinToUtf16 toUtf16;
  testing::LatinWideRegistry wideOverAnsi{functions};
  // Windows 95 to Me for the ANSI plugin; NT, whose wide registry sees the same values, for the
  // Unicode one.
  SystemFunctions ansiCaller{
      .mutexes = mutexes, .ansiRegistry = &functions, .ansiToUtf16 = &toUtf16};
  SystemFunctions unicodeCaller{.mutexes = mutexes,
                                .ansiRegistry = &functions,
                                .ansiToUtf16 = &toUtf16,
                                .wideRegistry = &wideOverAnsi};
  // What the installer pops after the call: the code, then the message.
  std::pair<std::string, std::string> PopCodeAndMessage() {
    const std::basic_string<Char> code = nsis.Pop();
    const std::basic_string<Char> message = nsis.Pop();
    return {{code.begin(), code.end()}, {message.begin(), message.end()}};
  }

  StandInNsis<Char> nsis;
};

using NsisCharacters = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(NsisPluginCallTest, NsisCharacters);

TYPED_TEST(NsisPluginCallTest, PopsTheDirectoryAndPushesMessageAndCodeOverWhatWasBelow) {
  this->SetSearchPath(kRegSz, "D:\\Other\0"s);
  this->nsis.Push(Widen<TypeParam>("below"));
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->SearchPath()->data, "C:\\Lib;D:\\Other\0"s);

  this->SetSearchPath(4, "\x01\0\0\0"s);
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(),
            std::make_pair("1"s, "Invalid data type for 'SearchPath'."s));
  EXPECT_EQ(this->nsis.Depth(), 0U);
  EXPECT_TRUE(this->nsis.entries.empty());
}

TYPED_TEST(NsisPluginCallTest, AnEmptyStackOrADirectoryTheCodePageCannotHoldIsCodeThree) {
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));

  this->nsis.Push(Widen<TypeParam>(""));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));

  if constexpr (sizeof(TypeParam) > 1) {
    this->SetSearchPath(kRegSz, "D:\\Other\0"s);
    this->nsis.Push(std::basic_string<TypeParam>{'C', ':', '\\', 0x8868});  // C:\表
    this->Install();
    EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNotAnsiMessage)));
    // Never a "?" in the directory's place.
    EXPECT_EQ(this->SearchPath()->data, "D:\\Other\0"s);
  }
  EXPECT_EQ(this->nsis.Depth(), 0U);
}

TYPED_TEST(NsisPluginCallTest, WithoutMemoryItSaysSoOrLeavesTheStackWithoutItsDirectory) {
  for (std::size_t allocations = 0; allocations < 2; ++allocations) {
    this->nsis.Push(Widen<TypeParam>("below"));
    this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
    const std::size_t blocksBefore = testing::BlocksInUse();
    {
      const testing::MemoryRunsOut memoryRunsOut(allocations);
      this->Install();
    }
    EXPECT_EQ(testing::BlocksInUse(), blocksBefore);
    EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("1"s, "Out of memory."s));
    EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  }
  // No entry for the message: nothing is pushed, and the directory is gone all the same.
  this->nsis.Push(Widen<TypeParam>("below"));
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->nsis.entriesLeft = 0;
  this->Install();
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
}

constexpr const char* kDelphi3Key = "Software\\Borland\\Delphi\\3.0\\Library";

TYPED_TEST(NsisPluginCallTest, InstallInPopsKeyValueAndDirectoryInThatOrder) {
  this->functions.keys.insert(kDelphi3Key);
  this->functions.values[kDelphi3Key]["Search Path"] = testing::FakeValue{kRegSz, "D:\\Other\0"s};
  this->nsis.Push(Widen<TypeParam>("below"));
  this->PushArguments({kDelphi3Key, "Search Path", "C:\\Lib\\"});
  this->EditIn(PutDirectoryFirst);
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->functions.values[kDelphi3Key]["Search Path"].data, "C:\\Lib;D:\\Other\0"s);
  EXPECT_EQ(this->mutexes.log.front(),
            "Create "s + SearchPathMutexName({kDelphi3Key, "Search Path"}).InSession());
  // The 2.0 IDE's value is another.
  EXPECT_FALSE(this->SearchPath().has_value());

  this->PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
  this->EditIn(TakeDirectoryOut);
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(this->functions.values[kDelphi3Key]["Search Path"].data, "D:\\Other\0"s);
  EXPECT_EQ(this->nsis.Depth(), 0U);
  EXPECT_TRUE(this->nsis.entries.empty());
}

TYPED_TEST(NsisPluginCallTest, InstallInWithoutItsTextsIsCodeFourOrThreeAndTouchesNothing) {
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
      this->nsis.Push(Widen<TypeParam>(argument));
    }
    this->EditIn(PutDirectoryFirst);
    EXPECT_EQ(this->PopCodeAndMessage(),
              std::make_pair(code, code == "4" ? noValueName : std::string(kNoDirectoryMessage)))
        << arguments.size() << " arguments";
    EXPECT_EQ(this->nsis.Depth(), 0U);
  }
  EXPECT_TRUE(this->log.empty());
}

TYPED_TEST(NsisPluginCallTest, InstallInWithoutMemorySaysSoAndTakesItsThreeTexts) {
  this->functions.keys.insert(kDelphi3Key);
  for (std::size_t allocations = 0; allocations < 2; ++allocations) {
    this->nsis.Push(Widen<TypeParam>("below"));
    this->PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
    const std::size_t blocksBefore = testing::BlocksInUse();
    {
      const testing::MemoryRunsOut memoryRunsOut(allocations);
      this->EditIn(PutDirectoryFirst);
    }
    EXPECT_EQ(testing::BlocksInUse(), blocksBefore);
    EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("1"s, "Out of memory."s));
    EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  }
  this->nsis.Push(Widen<TypeParam>("below"));
  this->PushArguments({kDelphi3Key, "Search Path", "C:\\Lib"});
  this->nsis.entriesLeft = 0;
  this->EditIn(PutDirectoryFirst);
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->nsis.Depth(), 0U);
}

TEST(NsisPluginCallUnicodeTest, InstallInQuotesAKeyBeyondAnyCodePageExactly) {
  std::vector<std::string> log;
  testing::FakeRegistryFunctions functions{log};
  testing::FakeWideRegistryFunctions wide{log};
  testing::FakeMutexFunctions mutexes;
  SystemFunctions nt{.mutexes = mutexes, .ansiRegistry = &functions, .wideRegistry = &wide};
  StandInNsis<char16_t> nsis;
  const std::u16string key = u"Software\\Ключ\\表\xD83D\xDE00";
  nsis.Push(u"C:\\Lib");
  nsis.Push(u"Search Path");
  nsis.Push(key);
  auto stack = nsis.PluginStack();
  CallWithTexts(stack, true,
                [&nt](const char16_t* keyPath, const char16_t* value, const char16_t* directory,
                      char16_t* message, unsigned int size) {
                  return CallWideSearchPathEdit(keyPath, value, directory, PutDirectoryFirst,
                                                message, size, nt);
                });
  EXPECT_EQ(nsis.Pop(), u"2");
  EXPECT_EQ(nsis.Pop(), u"The key HKEY_CURRENT_USER\\" + key +
                            u" is missing or may not be written: nothing was done.");
  EXPECT_EQ(nsis.Depth(), 0U);
}

}  // namespace
}  // namespace libpath
