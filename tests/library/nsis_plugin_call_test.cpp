#include "library/nsis_plugin_call.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/utf16_bytes.h"
#include "core/search_path_fixture.h"
#include "library/search_path_call.h"
#include "library/stand_in_nsis.h"
#include "runtime/failing_heap.h"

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
    NsisStack<Char> stack = nsis.PluginStack();
    CallWithDirectory(stack, [this](const Char* directory, Char* message, unsigned int size) {
      if constexpr (sizeof(Char) == 1) {
        MessageBuffer buffer(message, size, CodePage());
        return CallSearchPathEdit(kDelphi2SearchPath, directory, PutDirectoryFirst, buffer,
                                  this->system);
      } else {
        static constexpr auto kKeyPath = Utf16OfAscii(kLibraryKeyPath);
        static constexpr auto kValueName = Utf16OfAscii(kSearchPathValueName);
        WideMessageBuffer buffer(message, size);
        return CallWideSearchPathEdit(kKeyPath.data(), kValueName.data(), directory,
                                      PutDirectoryFirst, buffer, &this->system);
      }
    });
  }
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

}  // namespace
}  // namespace libpath
