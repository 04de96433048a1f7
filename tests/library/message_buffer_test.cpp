#include "library/message_buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page_932.h"
#include "common/unit_bytes.h"
#include "common/utf16_strings.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::BytesOf;

struct CutCase {
  std::size_t size;
  std::string expected;
};

// "Failed " then the two-byte character 0x83 0x5C, whose second byte looks like a backslash.
constexpr std::string_view kMessage = "Failed \x83\x5C.";

TEST(MessageBufferTest, CutsToFitAtAWholeCharacterAndNeverWritesPastTheBuffer) {
  const Encoding encoding = testing::CodePage932();
  const std::vector<CutCase> cases = {
      {1, ""},
      {2, "F"},
      {8, "Failed "},
      // One byte more would split the character: it is left out whole.
      {9, "Failed "},
      {10, "Failed \x83\x5C"},
      {11, std::string(kMessage)},
      {64, std::string(kMessage)},
  };
  for (const CutCase& cut : cases) {
    std::vector<char> memory(cut.size + 4, '#');
    MessageBuffer buffer(memory.data(), cut.size, encoding);
    buffer.Write({"Failed ", "\x83\x5C", "."});
    EXPECT_EQ(std::string(memory.data()), cut.expected) << "size " << cut.size;
    EXPECT_EQ(std::string(memory.begin() + static_cast<std::ptrdiff_t>(cut.size), memory.end()),
              "####")
        << "size " << cut.size;
  }
}

TEST(MessageBufferTest, ANewTextReplacesTheOld) {
  std::vector<char> memory(16, '#');
  MessageBuffer buffer(memory.data(), memory.size(), Encoding());
  buffer.Write({"Out of memory."});
  buffer.Write({});
  EXPECT_EQ(memory[0], '\0');
}

TEST(MessageBufferTest, NoBufferTakesNothingWhateverSizeItIsGiven) {
  // A size of 0 leaves the caller's memory as it was, not even a NUL written.
  std::vector<char> memory(4, '#');
  MessageBuffer empty(memory.data(), 0, Encoding());
  empty.Write({"Out of memory."});
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "####");
  // A null buffer with a size is taken as no buffer rather than written to: the process lives on.
  for (const std::size_t size : {std::size_t{0}, std::size_t{16}}) {
    EXPECT_EXIT(
        {
          MessageBuffer none(nullptr, size, Encoding());
          none.Write({"Out of memory."});
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "size " << size;
  }
}

struct WideCutCase {
  std::size_t size;
  std::u16string expected;
};

TEST(WideMessageBufferTest, CutsToFitBeforeAPairOfSurrogatesAndNeverWritesPastTheBuffer) {
  // "Failed 表" then U+1F600 as a pair of surrogates, then ".".
  const std::string face = BytesOf(u"\xD83D\xDE00");
  const std::string table = BytesOf(u"表");
  const std::vector<WideCutCase> cases = {
      {1, u""},
      {2, u"F"},
      {8, u"Failed "},
      {9, u"Failed 表"},
      // Room for the first surrogate alone: the pair is left out whole.
      {10, u"Failed 表"},
      {11, u"Failed 表\xD83D\xDE00"},
      {12, u"Failed 表\xD83D\xDE00."},
      {64, u"Failed 表\xD83D\xDE00."},
  };
  for (const WideCutCase& cut : cases) {
    std::vector<char16_t> memory(cut.size + 4, u'#');
    WideMessageBuffer buffer(memory.data(), cut.size);
    buffer.Write({"Failed ", table, face, "."});
    EXPECT_EQ(std::u16string(memory.data()), cut.expected) << "size " << cut.size;
    EXPECT_EQ(std::u16string(memory.begin() + static_cast<std::ptrdiff_t>(cut.size), memory.end()),
              u"####")
        << "size " << cut.size;
  }
}

TEST(WideMessageBufferTest, KeepsLoneSurrogatesThatFitAndReplacesTheOldText) {
  std::vector<char16_t> memory(16, u'#');
  WideMessageBuffer buffer(memory.data(), memory.size());
  buffer.Write({BytesOf(u"\xDC00'\xD800")});
  EXPECT_EQ(std::u16string(memory.data()), u"\xDC00'\xD800");
  buffer.Write({});
  EXPECT_EQ(memory[0], u'\0');
}

TEST(WideMessageBufferTest, NoBufferTakesNothingWhateverSizeItIsGiven) {
  std::vector<char16_t> memory(4, u'#');
  WideMessageBuffer empty(memory.data(), 0);
  empty.Write({"Out of memory."});
  EXPECT_EQ(std::u16string(memory.begin(), memory.end()), u"####");
  for (const std::size_t size : {std::size_t{0}, std::size_t{16}}) {
    EXPECT_EXIT(
        {
          WideMessageBuffer none(nullptr, size);
          none.Write({"Out of memory."});
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "size " << size;
  }
}

}  // namespace
}  // namespace libpath
