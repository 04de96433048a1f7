#include "system/ansi_round_trip_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "library/library_calls.h"
#include "param_name.h"
#include "runtime/failing_heap.h"
#include "system/fake_mutex_functions.h"
#include "system/fake_registry.h"
#include "system/latin_code_page.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::BytesOfUnits;
using testing::FakeValue;
using testing::IdeSearchPath;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegMultiSz;
using testing::kRegSz;
using testing::LatinConversion;
using testing::LatinOfUnits;
using testing::UnitsOfLatin;

std::u16string UnitsOfData(const std::string& bytes) {
  std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
  std::copy_n(bytes.data(), units.size() * sizeof(char16_t), reinterpret_cast<char*>(units.data()));
  return units;
}

// The ANSI registry functions of Windows NT in that code page: they read and write the UTF-16
// values that the wide functions see, through the same key handles. Its reads are what the
// registry under test must hand over.
class LatinAnsiRegistry final : public RegistryFunctions {
 public:
  explicit LatinAnsiRegistry(testing::FakeWideRegistryFunctions& wide) : wide_(wide) {}

  RegistryResult OpenUserKey(const char* path, KeyHandle& key) override {
    return wide_.OpenUserKey(UnitsOfLatin(path).c_str(), key);
  }
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override {
    const std::u16string wideName = UnitsOfLatin(name);
    std::uint32_t wideSize = 0;
    const RegistryResult sizeQuery =
        wide_.QueryValue(key, wideName.c_str(), type, nullptr, wideSize);
    if (sizeQuery != kRegistrySuccess) {
      return sizeQuery;
    }
    std::string bytes(wideSize, '\0');
    const RegistryResult dataQuery = wide_.QueryValue(
        key, wideName.c_str(), type, reinterpret_cast<unsigned char*>(bytes.data()), wideSize);
    if (dataQuery != kRegistrySuccess) {
      return dataQuery;
    }
    // Every text type is converted, a last odd byte dropped; data of other types is as it is.
    const std::string ansi = type == kRegSz || type == kRegExpandSz || type == kRegMultiSz
                                 ? LatinOfUnits(UnitsOfData(bytes))
                                 : bytes;
    if (data != nullptr && size < ansi.size()) {
      size = static_cast<std::uint32_t>(ansi.size());
      return kRegistryMoreData;
    }
    if (data != nullptr) {
      std::copy(ansi.begin(), ansi.end(), data);
    }
    size = static_cast<std::uint32_t>(ansi.size());
    return kRegistrySuccess;
  }
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override {
    const std::string units =
        BytesOfUnits(UnitsOfLatin(std::string_view(reinterpret_cast<const char*>(data), size)));
    return wide_.SetValue(key, UnitsOfLatin(name).c_str(), type,
                          reinterpret_cast<const unsigned char*>(units.data()),
                          static_cast<std::uint32_t>(units.size()));
  }
  void CloseKey(KeyHandle key) override { wide_.CloseKey(key); }

 private:
  testing::FakeWideRegistryFunctions& wide_;
};

// The library's ANSI call on Windows NT, on one search path whose value is kept in UTF-16.
template <typename Param = IdeSearchPath>
class AnsiOnNtFixture : public testing::EachSearchPathFixture<Param> {
 protected:
  AnsiOnNtFixture() { wide.keys.insert(UnitsOfLatin(this->ide.keyPath)); }

  FakeValue& WideValue() {
    return wide.values[UnitsOfLatin(this->ide.keyPath)][UnitsOfLatin(this->ide.valueName)];
  }
  std::pair<int, std::string> Call(const char* directory, DirectoryEdit edit) {
    return testing::CallLibrary(nt, this->Location(), directory, edit);
  }
  [[nodiscard]] std::string NotAnsiMessage() const {
    return "'"s + this->ide.valueName +
           "' holds characters that the ANSI code page cannot hold: nothing was done.";
  }

  testing::FakeWideRegistryFunctions wide{this->log};
  LatinAnsiRegistry ansi{wide};
  LatinConversion conversion;
  // The registry itself, for reads alone.
  AnsiRoundTripRegistry registry{ansi, &wide, conversion};
  // In the registry's log, which shows the lock given back after the key is closed.
  testing::FakeMutexFunctions mutexes{this->log};
  SystemFunctions nt{.mutexes = mutexes,
                     .ansiRegistry = &ansi,
                     .ansiConversion = &conversion,
                     .wideRegistry = &wide};
};

// One edit of a value kept in UTF-16, by an ANSI caller.
struct NtCase {
  const char* name;
  std::u16string stored;
  DirectoryEdit edit;
  int code;
  // The value after, where it changed.
  std::u16string after;
};

void PrintTo(const NtCase& testCase, std::ostream* out) { *out << testCase.name; }

class AnsiRoundTripRegistryTest : public AnsiOnNtFixture<std::tuple<IdeSearchPath, NtCase>> {};

TEST_P(AnsiRoundTripRegistryTest, WritesOnlyAValueThatCameBackWhole) {
  const NtCase& edit = std::get<1>(GetParam());
  WideValue() = FakeValue{kRegSz, BytesOfUnits(edit.stored)};
  const std::pair<int, std::string> result = Call("C:\\Lib", edit.edit);
  EXPECT_EQ(result.first, edit.code);
  EXPECT_EQ(result.second, edit.code == 0 ? "" : NotAnsiMessage());
  const std::u16string after = edit.after.empty() ? edit.stored : edit.after;
  EXPECT_EQ(UnitsOfData(WideValue().data), after)
      << testing::Printable(UnitsOfData(WideValue().data));
  if (edit.after.empty()) {
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.starts_with("SetValue"); }),
              0);
  }
  EXPECT_EQ(wide.OpenKeyCount(), 0U);
  EXPECT_EQ(log.back(), "Close");
}

INSTANTIATE_TEST_SUITE_P(
    Values, AnsiRoundTripRegistryTest,
    ::testing::Combine(
        testing::EachIdeSearchPath(),
        ::testing::Values(
            NtCase{"Ascii", u"D:\\Other\0"s, PutDirectoryFirst, 0, u"C:\\Lib;D:\\Other\0"s},
            NtCase{"LettersOfTheCodePage", u"D:\\Caf\xE9;\xFF\0"s, PutDirectoryFirst, 0,
                   u"C:\\Lib;D:\\Caf\xE9;\xFF\0"s},
            // A question mark that the value holds is no character lost.
            NtCase{"QuestionMark", u"D:\\?\0"s, PutDirectoryFirst, 0, u"C:\\Lib;D:\\?\0"s},
            NtCase{"RemovedFromLetters", u"C:\\Lib;D:\\Caf\xE9\0"s, TakeDirectoryOut, 0,
                   u"D:\\Caf\xE9\0"s},
            // What stands after the first NUL is no part of the text, in ANSI or in UTF-16.
            NtCase{"LostOnlyAfterANul", u"D:\\Other\0表\0"s, PutDirectoryFirst, 0,
                   u"C:\\Lib;D:\\Other\0"s},
            NtCase{"InstallIntoCjk", u"D:\\表\0"s, PutDirectoryFirst, 1, u""},
            NtCase{"InstallIntoCyrillic", u"D:\\Библиотека\0"s, PutDirectoryFirst, 1, u""},
            NtCase{"InstallIntoASurrogatePair", u"D:\\\xD83D\xDE00\0"s, PutDirectoryFirst, 1, u""},
            // A look-alike is a character lost too.
            NtCase{"InstallIntoALookAlike", u"D:\\\x0100\0"s, PutDirectoryFirst, 1, u""},
            NtCase{"RemoveBesideALookAlike", u"C:\\Lib;D:\\\x0100\0"s, TakeDirectoryOut, 1, u""},
            NtCase{"RemoveFromCjk", u"C:\\Lib;D:\\表\0"s, TakeDirectoryOut, 1, u""},
            // Nothing to write: a value read with characters lost is no error then.
            NtCase{"AlreadyFirstBesideCjk", u"C:\\Lib;D:\\表\0"s, PutDirectoryFirst, 0, u""},
            NtCase{"NotThereBesideCjk", u"D:\\表\0"s, TakeDirectoryOut, 0, u""})),
    testing::ParamName());

// A value as the registry of Windows NT may hold it, odd ones included.
struct OddValue {
  const char* name;
  std::uint32_t type;
  std::string bytes;
};

void PrintTo(const OddValue& value, std::ostream* out) { *out << value.name; }

// A text of `units` units: entries of a search path with no character the code page lacks.
std::u16string LongText(std::size_t units) {
  std::u16string text;
  while (text.size() < units) {
    text +=
        u"D:\\Lib\xE9" + std::u16string(1, static_cast<char16_t>(u'A' + text.size() % 26)) + u';';
  }
  text.resize(units);
  return text;
}

// The text that the ANSI functions of Windows NT read from the value, or their error message.
std::string ReadThrough(RegistryFunctions& functions, const IdeSearchPath& ide) {
  UserRegistryKey key(functions);
  if (key.Open(ide.keyPath) != UserRegistryKey::Opening::Opened) {
    return "not opened";
  }
  const Result<Text> text = key.ReadText(ide.valueName);
  if (text.Failed()) {
    const ErrorMessage message = MessageOf(text.GetError());
    return "error: "s.append(message.before).append(message.argument).append(message.after);
  }
  return std::string(text.Value().View());
}

class AnsiReadTest : public AnsiOnNtFixture<std::tuple<IdeSearchPath, OddValue>> {};

TEST_P(AnsiReadTest, HandsOverWhatTheAnsiFunctionsRead) {
  const OddValue& value = std::get<1>(GetParam());
  WideValue() = FakeValue{value.type, value.bytes};
  const std::string expected = ReadThrough(ansi, ide);
  EXPECT_EQ(ReadThrough(registry, ide), expected);
  EXPECT_EQ(WideValue().data, value.bytes);
  EXPECT_EQ(wide.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AnsiReadTest,
    ::testing::Combine(
        testing::EachIdeSearchPath(),
        ::testing::Values(
            OddValue{"Text", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\Caf\xE9\0"s)},
            OddValue{"OddByteCount", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\X\0"s) + "Y"},
            OddValue{"OddByteCountWithoutNul", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\X"s) + "Y"},
            OddValue{"NoBytes", kRegSz, ""},
            // Half a unit.
            OddValue{"OneByte", kRegSz, "Y"},
            OddValue{"WithoutNul", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\X"s)},
            OddValue{"EmbeddedNul", kRegSz, BytesOfUnits(u"C:\\Lib\0D:\\X\0"s)},
            OddValue{"LeadingNul", kRegSz, BytesOfUnits(u"\0D:\\X\0"s)},
            OddValue{"Expand", kRegExpandSz, BytesOfUnits(u"%ProgramFiles%\\Lib;D:\\X\0"s)},
            OddValue{"MultiText", kRegMultiSz, BytesOfUnits(u"C:\\Lib\0D:\\X\0\0"s)},
            OddValue{"MultiTextOfOneByte", kRegMultiSz, "Y"},
            OddValue{"BinaryOfNoBytes", testing::kRegBinary, ""},
            OddValue{"BinaryOfThreeBytes", testing::kRegBinary, "abc"},
            OddValue{"Dword", kRegDword, "\x01\0\0\0"s},
            OddValue{"CharactersTheCodePageLacks", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\\x8868\0"s)},
            OddValue{"ALookAlike", kRegSz, BytesOfUnits(u"C:\\Lib;D:\\\x0100\0"s)},
            OddValue{"ASurrogatePair", kRegSz, BytesOfUnits(u"D:\\\xD83D\xDE00;C:\\Lib\0"s)},
            OddValue{"ALoneSurrogate", kRegSz, BytesOfUnits(u"D:\\\xDC00;C:\\Lib\0"s)},
            // Around the room of the first read, 2,048 bytes.
            OddValue{"FillingTheFirstRead", kRegSz, BytesOfUnits(LongText(1023) + u'\0')},
            OddValue{"OneByteBeyondTheFirstRead", kRegSz, BytesOfUnits(LongText(1024)) + "Y"},
            OddValue{"LargerThanTheFirstRead", kRegSz, BytesOfUnits(LongText(5000) + u'\0')})),
    testing::ParamName());

// The value's reads through the wide functions in one call that writes nothing.
class OneReadTest : public AnsiOnNtFixture<> {
 protected:
  std::size_t Reads() {
    return static_cast<std::size_t>(std::count_if(
        log.begin(), log.end(), [](const std::string& line) { return line.starts_with("Query"); }));
  }
};

TEST_P(OneReadTest, ReadsAValueThatFitsTheFirstReadOnce) {
  WideValue() = FakeValue{kRegSz, BytesOfUnits(u"C:\\Lib;" + LongText(1000) + u'\0')};
  EXPECT_EQ(Call("C:\\Lib", PutDirectoryFirst), std::make_pair(0, ""s));
  EXPECT_EQ(Reads(), 1U);
}

TEST_P(OneReadTest, ReadsALargerValueAgainWithRoomForIt) {
  const std::u16string stored = u"C:\\Lib;" + LongText(5000) + u'\0';
  WideValue() = FakeValue{kRegSz, BytesOfUnits(stored)};
  EXPECT_EQ(Call("C:\\Lib", PutDirectoryFirst), std::make_pair(0, ""s));
  EXPECT_EQ(Reads(), 2U);
  // And edits it whole.
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(0, ""s));
  EXPECT_EQ(UnitsOfData(WideValue().data), stored.substr(7));
}

TEST_P(OneReadTest, ALargerValueThatGrowsBetweenItsReadsIsAFailedRead) {
  const std::string stored = BytesOfUnits(LongText(5000) + u'\0');
  WideValue() = FakeValue{kRegSz, stored};
  wide.growthBeforeDataQuery = BytesOfUnits(u";E:\\");
  EXPECT_EQ(Call("C:\\Lib", PutDirectoryFirst),
            std::make_pair(1, "Failed to get data for '"s + ide.valueName + "'."));
  EXPECT_EQ(Reads(), 2U);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.starts_with("SetValue"); }),
            0);
}

INSTANTIATE_TEST_SUITE_P(Ide, OneReadTest, testing::EachIdeSearchPath(), testing::ParamName());

using AnsiOnNtTest = AnsiOnNtFixture<>;

TEST_P(AnsiOnNtTest, ANonTextValueIsRefusedAsItWas) {
  WideValue() = FakeValue{kRegDword, "\x01\0\0\0"s};
  EXPECT_EQ(Call("C:\\Lib", PutDirectoryFirst),
            std::make_pair(1, "Invalid data type for '"s + ide.valueName + "'."));
  EXPECT_EQ(WideValue().data, "\x01\0\0\0"s);
}

TEST_P(AnsiOnNtTest, RunningOutOfMemoryAtEveryAllocationIsCodeOneAndKeepsNoBlock) {
  const std::u16string stored = u"A;B;C:\\Lib;D:\\Caf\xE9\0"s;
  for (DirectoryEdit edit : {PutDirectoryFirst, TakeDirectoryOut}) {
    testing::RunOutOfMemoryAtEveryAllocation(
        [&] {
          WideValue() = FakeValue{kRegSz, BytesOfUnits(stored)};
          return Call("C:\\Lib", edit);
        },
        [&](const std::pair<int, std::string>& result, std::size_t allocations) {
          EXPECT_EQ(wide.OpenKeyCount(), 0U);
          if (result.first == 1) {
            EXPECT_EQ(UnitsOfData(WideValue().data), stored) << allocations << " allocations";
            return false;
          }
          EXPECT_EQ(result, std::make_pair(0, ""s)) << allocations << " allocations";
          EXPECT_NE(UnitsOfData(WideValue().data), stored);
          return true;
        });
  }
}

INSTANTIATE_TEST_SUITE_P(Ide, AnsiOnNtTest, testing::EachIdeSearchPath(), testing::ParamName());

// Windows 95, 98 and Me keep the ANSI bytes themselves and have no wide functions.
class AnsiWithoutWideFunctionsTest : public testing::EachSearchPathFixture<> {
 protected:
  std::pair<int, std::string> Call(const char* directory, DirectoryEdit edit) {
    return testing::CallLibrary(windows95, Location(), directory, edit);
  }

  LatinConversion conversion;
  testing::FakeMutexFunctions mutexes;
  SystemFunctions windows95{
      .mutexes = mutexes, .ansiRegistry = &functions, .ansiConversion = &conversion};
};

TEST_P(AnsiWithoutWideFunctionsTest, IsTheAnsiRegistryAsItIs) {
  // Bytes that no code page of the tests turns into UTF-16 and back.
  SetSearchPath(kRegSz, "D:\\\x81\x90\x9D;\xFF\0"s);
  EXPECT_EQ(Call("C:\\\xE9", PutDirectoryFirst), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->data, "C:\\\xE9;D:\\\x81\x90\x9D;\xFF\0"s);
  EXPECT_EQ(Call("C:\\\xE9", TakeDirectoryOut), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->data, "D:\\\x81\x90\x9D;\xFF\0"s);
  EXPECT_EQ(std::count(log.begin(), log.end(), OnValue("SetValue")), 2);
}

INSTANTIATE_TEST_SUITE_P(Ide, AnsiWithoutWideFunctionsTest, testing::EachIdeSearchPath(),
                         testing::ParamName());

}  // namespace
}  // namespace libpath
