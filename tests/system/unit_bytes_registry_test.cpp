#include "system/unit_bytes_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/unit_bytes.h"
#include "common/utf16_strings.h"
#include "ide_registry.h"
#include "param_name.h"
#include "runtime/failing_heap.h"
#include "system/fake_registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::BytesOf;
using testing::BytesOfUnits;
using testing::FakeValue;
using testing::kRegBinary;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegMultiSz;
using testing::kRegSz;
using testing::Printable;
using testing::UnitsOf;

constexpr const char16_t* kKey = u"Software\\Borland\\Delphi\\3.0\\Library";
// A value name with a blank and characters beyond any code page's.
constexpr const char16_t* kValueName = u"Search Path \x0411\xD83D\xDE00";

// An error's message: its template with the argument in place of "%s", the argument's unit bytes
// turned back into units and shown printable.
std::string FilledTemplate(const Error& error) {
  std::string message(error.messageTemplate);
  return message.replace(message.find("%s"), 2, Printable(UnitsOf(error.argument)));
}

// The key of a Unicode caller over the wide registry of Windows NT.
class UnitBytesRegistryTest : public ::testing::Test {
 protected:
  UnitBytesRegistryTest() { wide.keys.insert(kKey); }

  void SetValue(std::uint32_t type, const std::string& data) {
    wide.values[kKey][kValueName] = FakeValue{type, data};
  }
  // The value read through a newly opened key: its units, or the message of its error.
  std::pair<std::u16string, std::string> Read() {
    UserRegistryKey key(registry);
    EXPECT_EQ(key.Open(keyPath.c_str()), UserRegistryKey::Opening::Opened);
    const Result<Text> text = key.ReadText(valueName.c_str());
    if (text.Failed()) {
      return {u"", FilledTemplate(text.GetError())};
    }
    return {UnitsOf(text.Value().View()), ""};
  }

  // The names in unit bytes, as the key passes them, made before any test makes memory run out.
  const std::string keyPath = BytesOf(kKey);
  const std::string valueName = BytesOf(kValueName);
  std::vector<std::string> log;
  testing::FakeWideRegistryFunctions wide{log};
  UnitBytesRegistry registry{wide, {kKey, kValueName}};
};

struct WideReadCase {
  const char* name;
  std::optional<FakeValue> stored;
  std::u16string text;
};

void PrintTo(const WideReadCase& testCase, std::ostream* out) { *out << testCase.name; }

class UnitBytesRegistryReadTest : public UnitBytesRegistryTest,
                                  public ::testing::WithParamInterface<WideReadCase> {};

TEST_P(UnitBytesRegistryReadTest, GivesEveryUnitUpToTheFirstNul) {
  const WideReadCase& read = GetParam();
  if (read.stored) {
    SetValue(read.stored->type, read.stored->data);
  }
  EXPECT_EQ(Read(), std::make_pair(read.text, ""s)) << Printable(Read().first);
  EXPECT_EQ(wide.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnitBytesRegistryReadTest,
    ::testing::Values(
        WideReadCase{"Missing", std::nullopt, u""},
        WideReadCase{"Empty", FakeValue{kRegSz, ""}, u""},
        WideReadCase{"OnlyNul", FakeValue{kRegSz, BytesOfUnits(u"\0"s)}, u""},
        WideReadCase{"Ascii", FakeValue{kRegSz, BytesOfUnits(u"C:\\A;D:\\B\0"s)}, u"C:\\A;D:\\B"},
        // A unit from 0x800 up takes three bytes: the size asked first must allow for them.
        WideReadCase{"NoAsciiAtAll", FakeValue{kRegSz, BytesOfUnits(u"表庫\xD83D\xDE00Б\0"s)},
                     u"表庫\xD83D\xDE00Б"},
        WideReadCase{"CyrillicAndCjk",
                     FakeValue{kRegExpandSz, BytesOfUnits(u"C:\\Библиотека;%X%\\表\0"s)},
                     u"C:\\Библиотека;%X%\\表"},
        WideReadCase{"LoneSurrogates", FakeValue{kRegSz, BytesOfUnits(u"\xDC00;\xD800\0"s)},
                     u"\xDC00;\xD800"},
        WideReadCase{"NoTerminatingNul", FakeValue{kRegSz, BytesOfUnits(u"C:\\表")}, u"C:\\表"},
        WideReadCase{"NulInside", FakeValue{kRegSz, BytesOfUnits(u"C:\\A\0D:\\B\0"s)}, u"C:\\A"},
        // A last odd byte is half a unit.
        WideReadCase{"OddByteCount", FakeValue{kRegSz, BytesOfUnits(u"C:\\表") + "\x41"},
                     u"C:\\表"},
        WideReadCase{"EmptyDword", FakeValue{kRegDword, ""}, u""}),
    testing::ParamName());

TEST_F(UnitBytesRegistryTest, DataOfAnotherTypeIsRefusedAndNeverDelivered) {
  for (const auto& [type, data] :
       {std::pair{kRegDword, "\x01\0\0\0"s}, std::pair{kRegBinary, BytesOfUnits(u"C:\\A")},
        std::pair{kRegMultiSz, BytesOfUnits(u"C:\\A\0\0"s)}}) {
    SetValue(type, data);
    EXPECT_EQ(Read(),
              std::make_pair(u""s, "Invalid data type for 'Search Path \\u0411\\uD83D\\uDE00'"s))
        << type;
    // What the registry answers for the data of such a value: its type, and no bytes.
    std::uint32_t readType = 0;
    std::vector<unsigned char> bytes(64, '#');
    auto size = static_cast<std::uint32_t>(bytes.size());
    KeyHandle key = nullptr;
    ASSERT_EQ(registry.OpenUserKey(keyPath.c_str(), key), kRegistrySuccess);
    EXPECT_EQ(registry.QueryValue(key, valueName.c_str(), readType, bytes.data(), size),
              kRegistrySuccess);
    registry.CloseKey(key);
    EXPECT_EQ(readType, type);
    EXPECT_EQ(size, 0U);
    EXPECT_EQ(bytes[0], '#');
    EXPECT_EQ(wide.values[kKey][kValueName].data, data);
  }
}

TEST_F(UnitBytesRegistryTest, AValueThatGrowsBetweenTheQueriesFails) {
  SetValue(kRegSz, BytesOfUnits(u"C:\\表\0"s));
  wide.growthBeforeDataQuery = BytesOfUnits(u";D:\\Б");
  EXPECT_EQ(Read(),
            std::make_pair(u""s, "Failed to get data for 'Search Path \\u0411\\uD83D\\uDE00'"s));
}

TEST_F(UnitBytesRegistryTest, AKeyNamedInUnitsBeyondAsciiIsFoundByThemAsTheCallerGaveThem) {
  const std::u16string otherKey = u"Software\\Ключ";
  wide.keys.insert(otherKey);
  for (const std::u16string& keyPathOfValue : {otherKey, u"Software\\Ключи"s}) {
    UnitBytesRegistry registryOfValue(wide, {keyPathOfValue.c_str(), kValueName});
    UserRegistryKey key(registryOfValue);
    EXPECT_EQ(key.Open(BytesOf(keyPathOfValue).c_str()), keyPathOfValue == otherKey
                                                             ? UserRegistryKey::Opening::Opened
                                                             : UserRegistryKey::Opening::Missing);
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"OpenKey Software\\\\u041A\\u043B\\u044E\\u0447", "CloseKey",
                                      "OpenKey Software\\\\u041A\\u043B\\u044E\\u0447\\u0438"}));
}

TEST_F(UnitBytesRegistryTest, WritesTheTextAsUtf16WithItsNul) {
  for (const std::u16string& text : {u""s, u"C:\\Lib;D:\\Other"s, u"C:\\表;\xD83D\xDE00;\xDC00"s}) {
    SetValue(kRegExpandSz, BytesOfUnits(u"%OLD%\0"s));
    {
      UserRegistryKey key(registry);
      ASSERT_EQ(key.Open(keyPath.c_str()), UserRegistryKey::Opening::Opened);
      const Result<Text> bytes = Text::Concatenate({BytesOf(text)});
      ASSERT_FALSE(bytes.Failed());
      EXPECT_FALSE(key.WriteText(valueName.c_str(), bytes.Value()));
    }
    EXPECT_EQ(wide.values[kKey][kValueName].type, kRegSz);
    EXPECT_EQ(wide.values[kKey][kValueName].data, BytesOfUnits(text + u'\0')) << Printable(text);
    EXPECT_EQ(Read(), std::make_pair(text, ""s));
  }
}

TEST_F(UnitBytesRegistryTest, RunningOutOfMemoryAtAnyAllocationIsAnErrorAndKeepsNoBlock) {
  const std::u16string stored = u"C:\\表;D:\\Б\0"s;
  SetValue(kRegSz, BytesOfUnits(stored));
  testing::RunOutOfMemoryAtEveryAllocation(
      [&]() -> std::optional<std::string> {
        UserRegistryKey key(registry);
        const UserRegistryKey::Opening opening = key.Open(keyPath.c_str());
        if (opening == UserRegistryKey::Opening::OutOfMemory) {
          return "EOutOfMemory";
        }
        EXPECT_EQ(opening, UserRegistryKey::Opening::Opened);
        const Result<Text> text = key.ReadText(valueName.c_str());
        if (text.Failed()) {
          return text.GetError().className;
        }
        if (key.WriteText(valueName.c_str(), text.Value())) {
          return "write";
        }
        return std::nullopt;
      },
      [&](const std::optional<std::string>& error, std::size_t /*allocations*/) {
        EXPECT_EQ(wide.OpenKeyCount(), 0U);
        EXPECT_EQ(wide.values[kKey][kValueName].data, BytesOfUnits(stored));
        return !error;
      });
}

}  // namespace
}  // namespace libpath
