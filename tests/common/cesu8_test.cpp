#include "common/cesu8.h"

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

TEST(Cesu8Test, EveryUnitTakesItsOwnBytesAndComesBack) {
  std::u16string everyUnit;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    everyUnit += unit;
    const std::string bytes = BytesOf(std::u16string(1, unit));
    ASSERT_EQ(bytes.size(), unit < 0x80 ? 1U : unit < 0x800 ? 2U : 3U) << code;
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
  EXPECT_EQ(bytes.size(), 0x80 + (0x800 - 0x80) * 2 + (0x10000 - 0x800) * 3);
  EXPECT_EQ(UnitsOf(bytes), everyUnit);
}

TEST(Cesu8Test, IsCesu8AsUnicodeDefinesIt) {
  // Unicode Technical Report #26's own example: U+1F600 as its two surrogates, three bytes each.
  EXPECT_EQ(BytesOf(u"\xD83D\xDE00"), "\xED\xA0\xBD\xED\xB8\x80");
  // Below the surrogates, the bytes of UTF-8.
  EXPECT_EQ(BytesOf(u"x\u00E9\u07FF\u0800\u8868\uFFFF"),
            "x\xC3\xA9\xDF\xBF\xE0\xA0\x80\xE8\xA1\xA8\xEF\xBF\xBF");
}

TEST(Cesu8Test, SurrogatesPairedOrAloneAndTextsCutAtAsciiComeBack) {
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

TEST(Cesu8Test, EachByteThatStartsNoUnitIsAReplacementCharacterOfItsOwn) {
  const std::u16string kBad = u"\xFFFD";
  const std::vector<MalformedCase> cases = {
      // A following byte where a unit starts.
      {"\x80", kBad},
      {"\x80\x81\x81", kBad + kBad + kBad},
      {"\xBF\xBF\xBF", kBad + kBad + kBad},
      // A byte that no unit starts with: four-byte leads, since CESU-8 takes a surrogate alone.
      {"\xF0\x9F\x98\x80", kBad + kBad + kBad + kBad},
      {"\xFF", kBad},
      // A unit cut short, or broken by a byte below 0x80.
      {"\xC3", kBad},
      {"\xE8\xA1", kBad + kBad},
      {"x\xC3\x41\x80", u"x" + kBad + u"A" + kBad},
      {"\xE8\xA1;", kBad + kBad + u";"},
      // More bytes than the unit takes: never a NUL, ';' or a letter, nor a unit spelt twice.
      {"\xC0\x80", kBad + kBad},
      {"\xC1\xBB", kBad + kBad},
      {"\xE0\x80\xBB", kBad + kBad + kBad},
      {"\xE0\x83\x80", kBad + kBad + kBad},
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

TEST(Cesu8Test, RunningOutOfMemoryIsAnError) {
  const testing::MemoryRunsOut memoryRunsOut(0);
  EXPECT_STREQ(Cesu8OfUtf16(u"x").GetError().className, "EOutOfMemory");
  EXPECT_STREQ(Utf16OfCesu8("x").GetError().className, "EOutOfMemory");
}

TEST(Cesu8Test, AsciiIsTurnedIntoUtf16WhenCompiled) {
  static constexpr auto kUnits = Utf16OfAscii("Search Path\\~");
  EXPECT_EQ(std::u16string(kUnits.data(), kUnits.size()), u"Search Path\\~\0"s);
}

}  // namespace
}  // namespace libpath
