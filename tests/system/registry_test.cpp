#include "system/registry.h"

#include <gtest/gtest.h>

#include <optional>

#include "ide_registry.h"
#include "param_name.h"
#include "runtime/failing_heap.h"
#include "system/fake_registry_functions.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeRegistryFunctions;
using testing::FakeValue;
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

// Writes the text to "SearchPath" of an open key; the error, if any.
MaybeError Write(UserRegistryKey& key, std::string_view text) {
  const Result<Text> stored = Text::Concatenate({text});
  EXPECT_FALSE(stored.Failed());
  return key.WriteText("SearchPath", stored.Value());
}

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { functions.keys.insert(kKey); }

  void SetSearchPath(std::uint32_t type, const std::string& data) {
    functions.values[kKey]["SearchPath"] = FakeValue{type, data};
  }

  // Reads "SearchPath" through a freshly opened key; the message of an error, if any.
  std::string ReadSearchPath(std::optional<std::string>* errorMessage = nullptr) {
    UserRegistryKey key(functions);
    EXPECT_TRUE(key.Open(kKey));
    const Result<Text> text = key.ReadText("SearchPath");
    if (!text.Failed()) {
      return std::string(text.Value().View());
    }
    EXPECT_NE(errorMessage, nullptr) << "unexpected error: " << FilledTemplate(text.GetError());
    if (errorMessage != nullptr) {
      *errorMessage = FilledTemplate(text.GetError());
    }
    return {};
  }

  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
};

TEST_F(RegistryTest, OpensAnExistingKeyAndClosesItOnDestruction) {
  {
    UserRegistryKey key(functions);
    EXPECT_TRUE(key.Open(kKey));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
  EXPECT_EQ(log.back(), "CloseKey");
}

TEST_F(RegistryTest, AnotherKeyOpenedInPlaceOfTheFirstClosesIt) {
  functions.keys.insert("Other");
  {
    UserRegistryKey key(functions);
    ASSERT_TRUE(key.Open(kKey));
    EXPECT_FALSE(key.Open("Missing"));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
    ASSERT_TRUE(key.Open("Other"));
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

TEST_F(RegistryTest, AKeyThatDoesNotOpenLeavesTheKeyOpenBeforeInUse) {
  SetSearchPath(kRegSz, "C:\\A\0"s);
  UserRegistryKey key(functions);
  ASSERT_TRUE(key.Open(kKey));
  EXPECT_FALSE(key.Open("Software\\Missing"));
  const Result<Text> text = key.ReadText("SearchPath");
  ASSERT_FALSE(text.Failed());
  EXPECT_EQ(text.Value().View(), "C:\\A");
}

TEST_F(RegistryTest, AKeyThatIsMissingOrReadOnlyDoesNotOpenAndIsNotCreated) {
  functions.keys.insert("ReadOnly");
  functions.readOnlyKeys.insert("ReadOnly");
  {
    UserRegistryKey key(functions);
    EXPECT_FALSE(key.Open("Software\\Missing"));
    EXPECT_FALSE(key.Open("ReadOnly"));
  }
  EXPECT_EQ(functions.keys, (std::set<std::string>{kKey, "ReadOnly"}));
  EXPECT_EQ(log, (std::vector<std::string>{"OpenKey Software\\Missing", "OpenKey ReadOnly"}));
}

struct ReadCase {
  const char* name;
  std::optional<FakeValue> stored;
  std::string expected;
};

void PrintTo(const ReadCase& testCase, std::ostream* out) { *out << testCase.name; }

class RegistryReadTest : public RegistryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RegistryReadTest, GivesTheTextUpToTheFirstNul) {
  const ReadCase& read = GetParam();
  if (read.stored) {
    SetSearchPath(read.stored->type, read.stored->data);
  }
  EXPECT_EQ(ReadSearchPath(), read.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryReadTest,
    ::testing::Values(ReadCase{"Missing", std::nullopt, ""},
                      ReadCase{"OnlyNul", FakeValue{kRegSz, "\0"s}, ""},
                      ReadCase{"TwoEntries", FakeValue{kRegSz, "C:\\A;D:\\B\0"s}, "C:\\A;D:\\B"},
                      ReadCase{"NoTerminatingNul", FakeValue{kRegSz, "C:\\A;D:\\B"}, "C:\\A;D:\\B"},
                      ReadCase{"NulInside", FakeValue{kRegSz, "C:\\A\0D:\\B\0"s}, "C:\\A"},
                      ReadCase{"ExpandNotExpanded", FakeValue{kRegExpandSz, "%DIR%\\Lib;x\0"s},
                               "%DIR%\\Lib;x"},
                      ReadCase{"HighBytesKept", FakeValue{kRegSz, "C:\\Caf\xE9;\x80\xFF\0"s},
                               "C:\\Caf\xE9;\x80\xFF"},
                      ReadCase{"EmptyBinary", FakeValue{kRegBinary, ""}, ""},
                      ReadCase{"EmptyDword", FakeValue{kRegDword, ""}, ""}),
    testing::ParamName());

struct ReadErrorCase {
  const char* name;
  FakeValue stored;
  std::string growth;
  std::string message;
};

void PrintTo(const ReadErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

class RegistryReadErrorTest : public RegistryTest,
                              public ::testing::WithParamInterface<ReadErrorCase> {};

TEST_P(RegistryReadErrorTest, FailsWithTheValueNameAndKeepsTheKeyOpenUntilDestruction) {
  const ReadErrorCase& read = GetParam();
  SetSearchPath(read.stored.type, read.stored.data);
  functions.growthBeforeDataQuery = read.growth;
  {
    UserRegistryKey key(functions);
    ASSERT_TRUE(key.Open(kKey));
    const Result<Text> text = key.ReadText("SearchPath");
    ASSERT_TRUE(text.Failed()) << "no error";
    EXPECT_EQ(FilledTemplate(text.GetError()), read.message);
    EXPECT_STREQ(text.GetError().className, "ERegistryException");
    EXPECT_NE(text.GetError().raiseAddress, nullptr);
    EXPECT_EQ(functions.OpenKeyCount(), 1U);
  }
  EXPECT_EQ(functions.OpenKeyCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RegistryReadErrorTest,
    ::testing::Values(ReadErrorCase{"Dword", FakeValue{kRegDword, "\x01\0\0\0"s}, "",
                                    "Invalid data type for 'SearchPath'"},
                      ReadErrorCase{"Binary", FakeValue{kRegBinary, "C:\\A"}, "",
                                    "Invalid data type for 'SearchPath'"},
                      ReadErrorCase{"MultiString", FakeValue{kRegMultiSz, "C:\\A\0\0"s}, "",
                                    "Invalid data type for 'SearchPath'"},
                      ReadErrorCase{"GrewBetweenQueries", FakeValue{kRegSz, "C:\\A\0"s}, ";C:\\B",
                                    "Failed to get data for 'SearchPath'"},
                      // A failed data query is reported before the type is looked at.
                      ReadErrorCase{"DwordThatGrew", FakeValue{kRegDword, "\x01\0\0\0"s},
                                    "\0\0\0\0"s, "Failed to get data for 'SearchPath'"}),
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
  ASSERT_TRUE(key.Open(kKey));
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
      ASSERT_TRUE(key.Open(kKey));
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
    ASSERT_TRUE(key.Open(kKey));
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
  ASSERT_TRUE(key.Open(kKey));
  const testing::MemoryRunsOut memoryRunsOut(0);
  const Result<Text> text = key.ReadText("SearchPath");
  ASSERT_TRUE(text.Failed());
  EXPECT_STREQ(text.GetError().className, "EOutOfMemory");
  EXPECT_EQ(log.back(), "QuerySize SearchPath");
}

}  // namespace
}  // namespace libpath
