#include "common/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;

TEST(TextTest, ConcatenatesItsPartsAndEndsWithANul) {
  const Result<Text> text = Text::Concatenate({"C:\\Lib", "", ";", "a\0b"s, ""});
  ASSERT_FALSE(text.Failed());
  EXPECT_EQ(text.Value().View(), "C:\\Lib;a\0b"s);
  EXPECT_EQ(text.Value().CString()[text.Value().Length()], '\0');
}

TEST(TextTest, TheEmptyTextIsAnEmptyCString) {
  const Text empty;
  EXPECT_EQ(empty.Length(), 0U);
  EXPECT_STREQ(empty.CString(), "");
  const Result<Text> made = Text::Concatenate({});
  ASSERT_FALSE(made.Failed());
  EXPECT_STREQ(made.Value().CString(), "");
}

TEST(TextTest, TruncateKeepsTheNulAfterTheBytesLeft) {
  Result<Text> text = Text::Concatenate({"abcdef"});
  ASSERT_FALSE(text.Failed());
  text.Value().Truncate(10);
  EXPECT_EQ(text.Value().View(), "abcdef");
  text.Value().Truncate(3);
  EXPECT_EQ(text.Value().View(), "abc");
  EXPECT_EQ(std::strlen(text.Value().CString()), 3U);
}

TEST(TextTest, MovingHandsTheBytesOverAndLeavesAnEmptyText) {
  Result<Text> made = Text::Concatenate({"abc"});
  ASSERT_FALSE(made.Failed());
  Text moved = std::move(made.Value());
  EXPECT_EQ(moved.View(), "abc");
  EXPECT_EQ(made.Value().View(), "");  // NOLINT(bugprone-use-after-move)
  Text assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.View(), "abc");
}

TEST(TextTest, RunningOutOfMemoryOrALengthBeyondAnyHeapIsAnError) {
  EXPECT_STREQ(Text::OfLength(static_cast<std::size_t>(-1)).GetError().className, "EOutOfMemory");
  const std::string half(16, 'x');
  const std::string_view huge(half.data(), static_cast<std::size_t>(-1) / 2 + 1);
  EXPECT_TRUE(Text::Concatenate({huge, huge}).Failed());

  const testing::MemoryRunsOut memoryRunsOut(0);
  const Result<Text> text = Text::Concatenate({"abc"});
  ASSERT_TRUE(text.Failed());
  EXPECT_STREQ(text.GetError().className, "EOutOfMemory");
}

}  // namespace
}  // namespace libpath
