#include "system/registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "ide_registry.h"
#include "param_name.h"
#include "runtime/failing_heap.h"
#include "system/fake_registry.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeRegistryFunctions;
using testing::FakeValue;
using testing::IdeSearchPath;
using testing::kRegBinary;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegMultiSz;
using testing::kRegSz;

constexpr const char* kKey = "Software\\Vendor\\Tool";

// An error's message: its template with the argument in place of "%s".
std::string FilledTemplate(const Error& error) {
  std::string message(error.messageTemplate);
  return message.replace(message.find("%s"), 2, error.argument);
}

// Opens the key; false when it is missing or may not be written, a failure when memory ran out.
bool Opens(UserRegistryKey& key, const char* path) {
  const UserRegistryKey::Opening opening = key.Open(path);
  EXPECT_NE(opening, UserRegistryKey::Opening::OutOfMemory);
  return opening == UserRegistryKey::Opening::Opened;
}

// Writes the text to "SearchPath" of an open key; the error, if any.
MaybeError Write(UserRegistryKey& key, std::string_view text) {
  const Result<Text> stored = Text::Concatenate({text});
  EXPECT_FALSE(stored.Failed());
  return key.WriteText("SearchPath", stored.Value());
}

// A vendor's tool's value, besides the IDEs'.
constexpr IdeSearchPath kTool{"Tool", kKey, "SearchPath"};

class RegistryTest : public ::testing::Test {
 protected:
  explicit RegistryTest(const IdeSearchPath& searchPath = kTool) : ide(searchPath) {
    functions.keys.insert(ide.keyPath);
  }

  void SetSearchPath(std::uint32_t type, const std::string& data) {
    functions.values[ide.keyPath][ide.valueName] = FakeValue{type, data};
  }

  // Reads the value through a freshly opened key; the message of an error, if any.
  std::string ReadSearchPath(std::optional<std::string>* errorMessage = nullptr) {
    UserRegistryKey key(functions);
    EXPECT_TRUE(Opens(key, ide.keyPath));
    const Result<Text> text = key.ReadText(ide.valueName);
    if (!text.Failed()) {
      return std::string(text.Value().View());
    }
    EXPECT_NE(errorMessage, nullptr) << "unexpected error: " << FilledTemplate(text.GetError());
    if (errorMessage != nullptr) {
      *errorMessage = FilledTemplate(text.GetError());
    }
    return {};
  }

  const IdeSearchPath ide;
  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
};

// The fixture on the value that a parameterised test runs on, the first of its parameters.
template <typename Case>
class EachValueTest : public ::testing::WithParamInterface<std::tuple<IdeSearchPath, Case>>,
                      public RegistryTest {
 protected:
  EachValueTest() : RegistryTest(std::get<0>(this->GetParam())) {}
  const Case& TestCase() { return std::get<1>(this->GetParam()); }
};

// The tool's value and both IDEs'.
auto EachValue() { return ::testing::Values(kTool, testing::kDelphi2, testing::kDelphi3); }

TEST_F(RegistryTest, OpensAnExistingKeyAndClosesItOnDestruction) {
  {
    UserRegistryKey key(functions);
    EXPECT_TRUE(Opens(key, kKey));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
  EXPECT_EQ(log.back(), "CloseKey");
}

TEST_F(RegistryTest, AnotherKeyOpenedInPlaceOfTheFirstClosesIt) {
  functions.keys.insert("Other");
  {
    UserRegistryKey key(functions);
    ASSERT_TRUE(Opens(key, kKey));
    EXPECT_FALSE(Opens(key, "Missing"));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
    ASSERT_TRUE(Opens(key, "Other"));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

TEST_F(RegistryTest, AKeyThatDoesNotOpenLeavesTheKeyOpenBeforeInUse) {
  SetSearchPath(kRegSz, "C:\\A\0"s);
  UserRegistryKey key(functions);
  ASSERT_TRUE(Opens(key, kKey));
  EXPECT_FALSE(Opens(key, "Software\\Missing"));
  const Result<Text> text = key.ReadText("SearchPath");
  ASSERT_FALSE(text.Failed());
  EXPECT_EQ(text.Value().View(), "C:\\A");
}

TEST_F(RegistryTest, AKeyThatIsMissingOrReadOnlyDoesNotOpenAndIsNotCreated) {
  functions.keys.insert("ReadOnly");
  functions.readOnlyKeys.insert("ReadOnly");
  {
    UserRegistryKey key(functions);
    EXPECT_FALSE(Opens(key, "Software\\Missing"));
    EXPECT_FALSE(Opens(key, "ReadOnly"));
  }
  EXPECT_EQ(functions.keys, (std::set<std::string>{kKey, "ReadOnly"}));
  EXPECT_EQ(log, (std::vector<std::string>{"OpenKey Software\\Missing", "OpenKey ReadOnly"}));
}

TEST_F(RegistryTest, AKeyThatCannotBeOpenedForLackOfMemoryIsAnErrorNotAMissingKey) {
  functions.openResult = kRegistryOutOfMemory;
  UserRegistryKey key(functions);
  EXPECT_EQ(key.Open(kKey), UserRegistryKey::Opening::OutOfMemory);
  // Any other refusal is a key that may not be written.
  functions.openResult = testing::kAccessDenied;
  EXPECT_EQ(key.Open(kKey), UserRegistryKey::Opening::Missing);
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

struct ReadCase {
  const char* name;
  std::optional<FakeValue> stored;
  std::string expected;
};

void PrintTo(const ReadCase& testCase, std::ostream* out) { *out << testCase.name; }

using RegistryReadTest = EachValueTest<ReadCase>;

TEST_P(RegistryReadTest, GivesTheTextUpToTheFirstNul) {
  const ReadCase& read = TestCase();
  if (read.stored) {
    SetSearchPath(read.stored->type, read.stored->data);
  }
  EXPECT_EQ(ReadSearchPath(), read.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryReadTest,
    ::testing::Combine(
        EachValue(),
        ::testing::Values(
            ReadCase{"Missing", std::nullopt, ""},
            ReadCase{"OnlyNul", FakeValue{kRegSz, "\0"s}, ""},
            ReadCase{"TwoEntries", FakeValue{kRegSz, "C:\\A;D:\\B\0"s}, "C:\\A;D:\\B"},
            ReadCase{"NoTerminatingNul", FakeValue{kRegSz, "C:\\A;D:\\B"}, "C:\\A;D:\\B"},
            ReadCase{"NulInside", FakeValue{kRegSz, "C:\\A\0D:\\B\0"s}, "C:\\A"},
            ReadCase{"ExpandNotExpanded", FakeValue{kRegExpandSz, "%DIR%\\Lib;x\0"s},
                     "%DIR%\\Lib;x"},
            ReadCase{"HighBytesKept", FakeValue{kRegSz, "C:\\Caf\xE9;\x80\xFF\0"s},
                     "C:\\Caf\xE9;\x80\xFF"},
            ReadCase{"EmptyBinary", FakeValue{kRegBinary, ""}, ""},
            ReadCase{"EmptyDword", FakeValue{kRegDword, ""}, ""})),
    testing::ParamName());

struct ReadErrorCase {
  const char* name;
  FakeValue stored;
  std::string growth;
  std::string message;
};

void PrintTo(const ReadErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

using RegistryReadErrorTest = EachValueTest<ReadErrorCase>;

TEST_P(RegistryReadErrorTest, FailsWithTheValueNameAndKeepsTheKeyOpenUntilDestruction) {
  const ReadErrorCase& read = TestCase();
  SetSearchPath(read.stored.type, read.stored.data);
  functions.growthBeforeDataQuery = read.growth;
  {
    UserRegistryKey key(functions);
    ASSERT_TRUE(Opens(key, ide.keyPath));
    const Result<Text> text = key.ReadText(ide.valueName);
    ASSERT_TRUE(text.Failed()) << "no error";
    EXPECT_EQ(FilledTemplate(text.GetError()), read.message + " '" + ide.valueName + "'");
    EXPECT_EQ(functions.values[ide.keyPath][ide.valueName].data, read.stored.data + read.growth);
    EXPECT_STREQ(text.GetError().className, "ERegistryException");
    EXPECT_NE(text.GetError().raiseAddress, nullptr);
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RegistryReadErrorTest,
    ::testing::Combine(
        EachValue(),
        ::testing::Values(ReadErrorCase{"Dword", FakeValue{kRegDword, "\x01\0\0\0"s}, "",
                                        "Invalid data type for"},
                          ReadErrorCase{"Binary", FakeValue{kRegBinary, "C:\\A"}, "",
                                        "Invalid data type for"},
                          ReadErrorCase{"MultiString", FakeValue{kRegMultiSz, "C:\\A\0\0"s}, "",
                                        "Invalid data type for"},
                          ReadErrorCase{"GrewBetweenQueries", FakeValue{kRegSz, "C:\\A\0"s},
                                        ";C:\\B", "Failed to get data for"},
                          // A failed data query is reported before the type is looked at.
                          ReadErrorCase{"DwordThatGrew", FakeValue{kRegDword, "\x01\0\0\0"s},
                                        "\0\0\0\0"s, "Failed to get data for"})),
    testing::ParamName());

TEST_F(RegistryTest, OnlyAMissingValueReadsAsEmptyWhenItsSizeCannotBeHad) {
  SetSearchPath(kRegSz, "C:\\A;D:\\B\0"s);
  functions.sizeQueryResult = kRegistryValueNotFound;
  EXPECT_EQ(ReadSearchPath(), "");
  // Access denied, a bad handle, no memory, out of resources, a file or disk error.
  for (const RegistryResult failure : {5L, 6L, 8L, 14L, 1450L, 1009L, 1021L}) {
    functions.sizeQueryResult = failure;
    std::optional<std::string> message;
    EXPECT_EQ(ReadSearchPath(&message), "");
    EXPECT_EQ(message, "Failed to get data for 'SearchPath'") << failure;
  }
}

TEST_F(RegistryTest, MessagesNameTheValueExactlyAsPassed) {
  functions.values[kKey]["Other Name"] = FakeValue{kRegDword, "\0\0\0\0"s};
  UserRegistryKey key(functions);
  ASSERT_TRUE(Opens(key, kKey));
  const Result<Text> text = key.ReadText("Other Name");
  ASSERT_TRUE(text.Failed());
  EXPECT_EQ(FilledTemplate(text.GetError()), "Invalid data type for 'Other Name'");
}

TEST_F(RegistryTest, WritesTextAsRegSzWithItsNulWhateverTheOldType) {
  const std::vector<std::string> texts = {"", "C:\\Lib;D:\\Other", "C:\\Caf\xE9"};
  for (const std::string& text : texts) {
    SetSearchPath(kRegExpandSz, "%OLD%\0"s);
    {
      UserRegistryKey key(functions);
      ASSERT_TRUE(Opens(key, kKey));
      EXPECT_FALSE(Write(key, text));
    }
    const FakeValue& stored = functions.values[kKey]["SearchPath"];
    EXPECT_EQ(stored.type, kRegSz);
    EXPECT_EQ(stored.data, text + '\0');
    EXPECT_EQ(ReadSearchPath(), text);
  }
}

TEST_F(RegistryTest, AFailedWriteFailsAndLeavesTheKeyOpenUntilDestruction) {
  functions.setValueResult = testing::kAccessDenied;
  {
    UserRegistryKey key(functions);
    ASSERT_TRUE(Opens(key, kKey));
    const MaybeError error = Write(key, "C:\\Lib;");
    ASSERT_TRUE(error);
    EXPECT_EQ(FilledTemplate(*error), "Failed to set data for 'SearchPath'");
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

TEST_F(RegistryTest, RunningOutOfMemoryForTheDataIsAnError) {
  SetSearchPath(kRegSz, "C:\\A\0"s);
  UserRegistryKey key(functions);
  ASSERT_TRUE(Opens(key, kKey));
  const testing::MemoryRunsOut memoryRunsOut(0);
  const Result<Text> text = key.ReadText("SearchPath");
  ASSERT_TRUE(text.Failed());
  EXPECT_STREQ(text.GetError().className, "EOutOfMemory");
  EXPECT_EQ(log.back(), "QuerySize SearchPath");
}

}  // namespace
}  // namespace libpath
