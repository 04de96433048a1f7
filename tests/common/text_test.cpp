#include "common/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;

// The text of either kind: bytes (Text) or UTF-16 units (WideText).
template <typename Char>
class TextTest : public ::testing::Test {
 protected:
  using Owned = BasicText<Char>;
  using String = std::basic_string<Char>;

  // ASCII in the text's characters.
  static String Of(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }
  // The length of a C string of those characters.
  static std::size_t LengthOf(const Char* text) { return std::char_traits<Char>::length(text); }
};

using Characters = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(TextTest, Characters);

TYPED_TEST(TextTest, ConcatenatesItsPartsAndEndsWithANul) {
  const auto part1 = this->Of("C:\\Lib");
  const auto part2 = this->Of("a\0b"s);
  const Result<typename TestFixture::Owned> text =
      TestFixture::Owned::Concatenate({part1, {}, this->Of(";"), part2, {}});
  ASSERT_FALSE(text.Failed());
  EXPECT_EQ(text.Value().View(), this->Of("C:\\Lib;a\0b"s));
  EXPECT_EQ(text.Value().CString()[text.Value().Length()], TypeParam());
}

TYPED_TEST(TextTest, TheEmptyTextIsAnEmptyCString) {
  const typename TestFixture::Owned empty;
  EXPECT_EQ(empty.Length(), 0U);
  ASSERT_NE(empty.CString(), nullptr);
  EXPECT_EQ(empty.CString()[0], TypeParam());
  const Result<typename TestFixture::Owned> made = TestFixture::Owned::Concatenate({});
  ASSERT_FALSE(made.Failed());
  EXPECT_EQ(made.Value().CString()[0], TypeParam());
}

TYPED_TEST(TextTest, TruncateKeepsTheNulAfterTheCharactersLeft) {
  const auto abcdef = this->Of("abcdef");
  Result<typename TestFixture::Owned> text = TestFixture::Owned::Concatenate({abcdef});
  ASSERT_FALSE(text.Failed());
  text.Value().Truncate(10);
  EXPECT_EQ(text.Value().View(), this->Of("abcdef"));
  text.Value().Truncate(3);
  EXPECT_EQ(text.Value().View(), this->Of("abc"));
  EXPECT_EQ(this->LengthOf(text.Value().CString()), 3U);
}

TYPED_TEST(TextTest, OfLengthEndsItsCharactersWithAWholeNul) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
    Result<typename TestFixture::Owned> text = TestFixture::Owned::OfLength(length);
    ASSERT_FALSE(text.Failed());
    std::fill_n(text.Value().Data(), length, static_cast<TypeParam>(0x4141));
    EXPECT_EQ(text.Value().Length(), length);
    EXPECT_EQ(this->LengthOf(text.Value().CString()), length);
  }
}

TYPED_TEST(TextTest, MovingHandsTheCharactersOverAndLeavesAnEmptyText) {
  const auto abc = this->Of("abc");
  Result<typename TestFixture::Owned> made = TestFixture::Owned::Concatenate({abc});
  ASSERT_FALSE(made.Failed());
  typename TestFixture::Owned moved = std::move(made.Value());
  EXPECT_EQ(moved.View(), abc);
  EXPECT_TRUE(made.Value().View().empty());  // NOLINT(bugprone-use-after-move)
  typename TestFixture::Owned assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.View(), abc);
}

TYPED_TEST(TextTest, RunningOutOfMemoryOrALengthBeyondAnyHeapIsAnError) {
  using Made = typename TestFixture::Owned;
  // No length whose size in bytes wraps around to a small block.
  for (const std::size_t length :
       {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1) / sizeof(TypeParam),
        static_cast<std::size_t>(-1) / sizeof(TypeParam) - 1}) {
    EXPECT_STREQ(Made::OfLength(length).GetError().className, "EOutOfMemory") << length;
  }
  const auto half = this->Of(std::string(16, 'x'));
  const std::basic_string_view<TypeParam> huge(half.data(), static_cast<std::size_t>(-1) / 2 + 1);
  EXPECT_TRUE(Made::Concatenate({huge, huge}).Failed());

  const testing::MemoryRunsOut memoryRunsOut(0);
  const auto abc = this->Of("abc");
  const Result<Made> text = Made::Concatenate({abc});
  ASSERT_TRUE(text.Failed());
  EXPECT_STREQ(text.GetError().className, "EOutOfMemory");
}

}  // namespace
}  // namespace libpath
