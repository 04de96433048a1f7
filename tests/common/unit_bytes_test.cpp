#include "common/unit_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf16_strings.h"
#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::BytesOf;
using testing::UnitsOf;

TEST(UnitBytesTest, EveryUnitTakesItsOwnBytesAndComesBack) {
  std::u16string everyUnit;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    everyUnit += unit;
    const std::string bytes = BytesOf(std::u16string(1, unit));
    ASSERT_EQ(bytes.size(), unit < 0x80 ? 1U : 3U) << code;
    for (const char byte : bytes) {
      // A byte below 0x80 is the unit itself, so ';', '\' and a to z are never made by another.
      EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x80 ||
                  (unit < 0x80 && static_cast<unsigned char>(byte) == unit))
          << code;
    }
    std::size_t length = 0;
    EXPECT_EQ(Utf16UnitAt(bytes, 0, length), unit) << code;
    EXPECT_EQ(length, bytes.size()) << code;
  }
  // All of them in one text, surrogates one after the other, paired or not.
  const std::string bytes = BytesOf(everyUnit);
  EXPECT_EQ(bytes.size(), 0x80 + (0x10000 - 0x80) * 3);
  EXPECT_EQ(UnitsOf(bytes), everyUnit);
}

TEST(UnitBytesTest, SurrogatesPairedOrAloneAndTextsCutAtAsciiComeBack) {
  for (const std::u16string& text :
       {u""s, u"C:\\Lib"s, u"\xD83D\xDE00"s, u"\xD800"s, u"\xDC00\xD800"s, u"x\xDFFF;\xD83D"s,
        u"C:\\Библиотека;D:\\表\0x"s}) {
    EXPECT_EQ(UnitsOf(BytesOf(text)), text);
    // Each part between two ';' is the bytes of that part's units.
    const std::string bytes = BytesOf(text);
    const std::size_t cut = bytes.find(';');
    if (cut != std::string::npos) {
      EXPECT_EQ(UnitsOf(std::string_view(bytes).substr(0, cut)), text.substr(0, text.find(u';')));
    }
  }
}

struct MalformedCase {
  std::string bytes;
  std::u16string units;
};

TEST(UnitBytesTest, EachByteThatStartsNoUnitIsAReplacementCharacterOfItsOwn) {
  const std::u16string kBad = u"\xFFFD";
  const std::vector<MalformedCase> cases = {
      // A following byte where a unit starts.
      {"\x80", kBad},
      {"\x80\x81\x81", kBad + kBad + kBad},
      {"\xBF\xBF\xBF", kBad + kBad + kBad},
      // A byte that no unit starts with.
      {"\xD0\x80\x80", kBad + kBad + kBad},
      {"\xFF", kBad},
      // A unit cut short, or broken by a byte below 0x80.
      {"\xC3", kBad},
      {"\xC3\x80", kBad + kBad},
      {"x\xC3\x41\x80", u"x" + kBad + u"A" + kBad},
      // Three bytes for a unit below 0x80, which takes one: never a NUL, ';' or a letter.
      {"\xC0\x80\x80", kBad + kBad + kBad},
      {"\xC0\x81\x81;", kBad + kBad + kBad + u";"},
  };
  for (const MalformedCase& malformed : cases) {
    EXPECT_EQ(UnitsOf(malformed.bytes), malformed.units)
        << ::testing::PrintToString(malformed.bytes);
    std::size_t length = 0;
    EXPECT_EQ(Utf16UnitAt(malformed.bytes, malformed.bytes.size() - 1, length),
              malformed.units.back());
    EXPECT_EQ(length, 1U);
  }
}

TEST(UnitBytesTest, RunningOutOfMemoryIsAnError) {
  const testing::MemoryRunsOut memoryRunsOut(0);
  EXPECT_STREQ(UnitBytesOfUtf16(u"x").GetError().className, "EOutOfMemory");
  EXPECT_STREQ(Utf16OfUnitBytes("x").GetError().className, "EOutOfMemory");
}

TEST(UnitBytesTest, AsciiIsTurnedIntoUtf16WhenCompiled) {
  static constexpr auto kUnits = Utf16OfAscii("Search Path\\~");
  EXPECT_EQ(std::u16string(kUnits.data(), kUnits.size()), u"Search Path\\~\0"s);
}

}  // namespace
}  // namespace libpath
