#include "library/nsis_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/stand_in_nsis.h"

namespace libpath {
namespace {

using testing::NsisString;
using testing::StandInNsis;
using testing::Widen;

TEST(NsisStackTest, PopTakesTheTopEntryOffFreesItAndGivesItsTextAsItIs) {
  struct Case {
    const char* name = "";
    std::vector<std::string> entries;  // from the bottom up
    bool intoBuffer = true;            // else nowhere
    std::size_t size = 0;
    bool taken = false;
    std::string text;  // what the buffer holds afterwards
  };
  const std::vector<Case> cases = {
      {"EmptyStack", {}, true, 16, false, "untouched"},
      {"TopEntry", {"below", "C:\\Lib"}, true, 16, true, "C:\\Lib"},
      {"EmptyText", {""}, true, 16, true, ""},
      // Not taken through the code page, which holds the characters up to 0x7F only.
      {"NotInTheCodePage", {"below", "C:\\Caf\xE9"}, true, 16, true, "C:\\Caf\xE9"},
      {"CutToFit", {"C:\\Lib"}, true, 4, true, "C:\\"},
      {"Nowhere", {"below", "C:\\Lib"}, false, 0, true, "untouched"},
  };
  for (const Case& test : cases) {
    StandInNsis installer;
    for (const std::string& entry : test.entries) {
      installer.Push(Widen(entry));
    }
    NsisString buffer = Widen("untouched") + NsisString(16, NsisChar());
    EXPECT_EQ(
        PopText(installer.PluginStack(), test.intoBuffer ? buffer.data() : nullptr, test.size),
        test.taken)
        << test.name;
    EXPECT_EQ(buffer.substr(0, buffer.find(NsisChar())), Widen(test.text)) << test.name;
    EXPECT_EQ(installer.conversions, 0U) << test.name;
    // Whatever was taken is freed, and what was below it is on top.
    const std::size_t left = test.entries.empty() ? 0 : test.entries.size() - 1;
    EXPECT_EQ(installer.Depth(), left) << test.name;
    EXPECT_EQ(installer.entries.size(), left) << test.name;
    if (left > 0) {
      EXPECT_EQ(installer.Pop(), Widen(test.entries[left - 1])) << test.name;
    }
  }
}

TEST(NsisStackTest, PushPushesOneEntryOrLeavesTheStackAsItWas) {
  StandInNsis nsis;
  nsis.Push(Widen("below"));
  const NsisStack stack = nsis.PluginStack();
  EXPECT_EQ(stack.stringSize, testing::kStringSize);
  EXPECT_TRUE(PushAnsi(stack, "1"));
  EXPECT_TRUE(PushText(stack, Widen("C:\\Lib").c_str()));
  EXPECT_EQ(nsis.Pop(), Widen("C:\\Lib"));
  EXPECT_EQ(nsis.Pop(), Widen("1"));
  nsis.entriesLeft = 0;
  EXPECT_FALSE(PushAnsi(stack, "1"));
  EXPECT_FALSE(PushText(stack, Widen("C:\\Lib").c_str()));
  EXPECT_EQ(nsis.Pop(), Widen("below"));
  EXPECT_EQ(nsis.Depth(), 0U);
}

TEST(NsisStackTest, PushCutsATextLongerThanTheStringSize) {
  StandInNsis nsis;
  const std::string longText(testing::kStringSize + 5, 'x');
  EXPECT_TRUE(PushAnsi(nsis.PluginStack(), longText.c_str()));
  EXPECT_TRUE(PushText(nsis.PluginStack(), Widen(longText).c_str()));
  EXPECT_EQ(nsis.Pop(), Widen(longText.substr(0, testing::kStringSize - 1)));
  EXPECT_EQ(nsis.Pop(), Widen(longText.substr(0, testing::kStringSize - 1)));
}

}  // namespace
}  // namespace libpath
