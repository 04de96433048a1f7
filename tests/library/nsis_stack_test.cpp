#include "library/nsis_stack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/stand_in_nsis.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::StandInNsis;
using testing::Widen;

template <typename Char>
class NsisStackTest : public ::testing::Test {
 protected:
  StandInNsis<Char> nsis;
};

using NsisCharacters = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(NsisStackTest, NsisCharacters);

TYPED_TEST(NsisStackTest, PopTakesTheTopEntryOffFreesItAndGivesItsTextAsItIs) {
  struct Case {
    const char* name = "";
    std::vector<std::string> entries;  // from the bottom up
    bool intoBuffer = true;            // else nowhere
    std::size_t size = 0;
    NsisPop popped = NsisPop::Empty;
    std::string text;  // what the buffer holds afterwards
  };
  const std::vector<Case> cases = {
      {"EmptyStack", {}, true, 16, NsisPop::Empty, "untouched"},
      {"TopEntry", {"below", "C:\\Lib"}, true, 16, NsisPop::Taken, "C:\\Lib"},
      {"EmptyText", {""}, true, 16, NsisPop::Taken, ""},
      // Not taken through the code page, which holds the characters up to 0x7F only.
      {"NotInTheCodePage", {"below", "C:\\Caf\xE9"}, true, 16, NsisPop::Taken, "C:\\Caf\xE9"},
      {"CutToFit", {"C:\\Lib"}, true, 4, NsisPop::Taken, "C:\\"},
      {"Nowhere", {"below", "C:\\Lib"}, false, 0, NsisPop::Taken, "untouched"},
  };
  for (const Case& test : cases) {
    StandInNsis<TypeParam> installer;
    for (const std::string& entry : test.entries) {
      installer.Push(Widen<TypeParam>(entry));
    }
    std::basic_string<TypeParam> buffer = Widen<TypeParam>("untouched") +
                                          std::basic_string<TypeParam>(16, TypeParam());
    NsisStack<TypeParam> stack = installer.PluginStack();
    EXPECT_EQ(stack.Pop(test.intoBuffer ? buffer.data() : nullptr, test.size), test.popped)
        << test.name;
    EXPECT_EQ(buffer.substr(0, buffer.find(TypeParam())), Widen<TypeParam>(test.text))
        << test.name;
    EXPECT_EQ(installer.conversions, 0U) << test.name;
    // Whatever was taken is freed, and what was below it is on top.
    const std::size_t left = test.entries.empty() ? 0 : test.entries.size() - 1;
    EXPECT_EQ(installer.Depth(), left) << test.name;
    EXPECT_EQ(installer.entries.size(), left) << test.name;
    if (left > 0) {
      EXPECT_EQ(installer.Pop(), Widen<TypeParam>(test.entries[left - 1])) << test.name;
    }
  }
}

TYPED_TEST(NsisStackTest, PushPushesOneEntryOrLeavesTheStackAsItWas) {
  this->nsis.Push(Widen<TypeParam>("below"));
  NsisStack<TypeParam> stack = this->nsis.PluginStack();
  EXPECT_EQ(stack.StringSize(), testing::kStringSize);
  EXPECT_TRUE(stack.Push("1"));
  EXPECT_TRUE(stack.Push("C:\\Lib"));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("C:\\Lib"));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("1"));
  this->nsis.entriesLeft = 0;
  EXPECT_FALSE(stack.Push("1"));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->nsis.Depth(), 0U);
}

TYPED_TEST(NsisStackTest, PushCutsATextLongerThanTheStringSize) {
  NsisStack<TypeParam> stack = this->nsis.PluginStack();
  const std::string longText(testing::kStringSize + 5, 'x');
  EXPECT_TRUE(stack.Push(longText.c_str()));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>(longText.substr(0, testing::kStringSize - 1)));
}

}  // namespace
}  // namespace libpath
