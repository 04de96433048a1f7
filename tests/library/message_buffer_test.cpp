#include "library/message_buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page_932.h"

namespace libpath {
namespace {

using namespace std::string_literals;

struct CutCase {
  std::size_t size;
  std::string expected;
};

// "Failed " then the two-byte character 0x83 0x5C, whose second byte looks like a backslash.
constexpr std::string_view kMessage = "Failed \x83\x5C.";

TEST(MessageBufferTest, CutsToFitAtAWholeCharacterAndNeverWritesPastTheBuffer) {
  const CodePage codePage = testing::CodePage932();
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
    MessageBuffer buffer(memory.data(), cut.size, codePage);
    buffer.Write({"Failed ", "\x83\x5C", "."});
    EXPECT_EQ(std::string(memory.data()), cut.expected) << "size " << cut.size;
    EXPECT_EQ(std::string(memory.begin() + static_cast<std::ptrdiff_t>(cut.size), memory.end()),
              "####")
        << "size " << cut.size;
  }
}

TEST(MessageBufferTest, ANewTextReplacesTheOld) {
  std::vector<char> memory(16, '#');
  MessageBuffer buffer(memory.data(), memory.size(), CodePage());
  buffer.Write({"Out of memory."});
  buffer.Write({});
  EXPECT_EQ(memory[0], '\0');
}

TEST(MessageBufferTest, NoBufferTakesNothingWhateverSizeItIsGiven) {
  // A size of 0 leaves the caller's memory as it was, not even a NUL written.
  std::vector<char> memory(4, '#');
  MessageBuffer empty(memory.data(), 0, CodePage());
  empty.Write({"Out of memory."});
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "####");
  // A null buffer with a size is taken as no buffer rather than written to: the process lives on.
  for (const std::size_t size : {std::size_t{0}, std::size_t{16}}) {
    EXPECT_EXIT(
        {
          MessageBuffer none(nullptr, size, CodePage());
          none.Write({"Out of memory."});
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "size " << size;
  }
}

}  // namespace
}  // namespace libpath
