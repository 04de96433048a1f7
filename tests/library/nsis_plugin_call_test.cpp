#include "library/nsis_plugin_call.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "library/search_path_call.h"
#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::kRegSz;

// NSIS's usual string size.
constexpr std::size_t kStringSize = 1024;

// A stand-in for NSIS: its stack of entries of kStringSize characters, in memory it counts, and
// a code page that holds the characters up to 0x7F only.
// Its destructor is virtual through Interface, which the check cannot see through the template.
template <typename Char>
class StandInNsis final  // NOLINT(cppcoreguidelines-virtual-class-destructor)
    : public NsisPluginServices<Char> {
 public:
  StandInNsis() = default;
  ~StandInNsis() override {
    while (top != nullptr) {
      Pop();
    }
  }
  StandInNsis(const StandInNsis&) = delete;
  StandInNsis& operator=(const StandInNsis&) = delete;
  StandInNsis(StandInNsis&&) = delete;
  StandInNsis& operator=(StandInNsis&&) = delete;

  void Push(const std::basic_string<Char>& text) {
    auto* entry = static_cast<NsisStackEntry<Char>*>(
        AllocateEntry(sizeof(NsisStackEntry<Char>) + kStringSize * sizeof(Char)));
    std::copy(text.begin(), text.end(), static_cast<Char*>(entry->text));
    entry->next = top;
    top = entry;
  }
  std::basic_string<Char> Pop() {
    NsisStackEntry<Char>* entry = top;
    top = entry->next;
    std::basic_string<Char> text(static_cast<const Char*>(entry->text));
    FreeEntry(entry);
    return text;
  }
  [[nodiscard]] std::size_t Depth() const {
    std::size_t depth = 0;
    for (const NsisStackEntry<Char>* entry = top; entry != nullptr; entry = entry->next) {
      ++depth;
    }
    return depth;
  }

  void* AllocateEntry(std::size_t bytes) override {
    if (entriesLeft == 0) {
      return nullptr;
    }
    --entriesLeft;
    void* entry = std::calloc(1, bytes);  // NOLINT(*-no-malloc,*-owning-memory)
    entries.insert(entry);
    return entry;
  }
  void FreeEntry(void* entry) override {
    EXPECT_EQ(entries.erase(entry), 1U) << "an entry freed that was not given";
    std::free(entry);  // NOLINT(*-no-malloc,*-owning-memory)
  }
  bool ToAnsi(const Char* text, char* ansi, std::size_t size) override {
    std::size_t length = 0;
    for (; text[length] != 0; ++length) {
      if (static_cast<unsigned long>(text[length]) > 0x7F || length + 1 >= size) {
        return false;
      }
      ansi[length] = static_cast<char>(text[length]);
    }
    ansi[length] = '\0';
    return true;
  }
  void FromAnsi(const char* ansi, Char* out, std::size_t size) override {
    std::size_t length = 0;
    for (; ansi[length] != '\0' && length + 1 < size; ++length) {
      out[length] = static_cast<Char>(static_cast<unsigned char>(ansi[length]));
    }
    out[length] = 0;
  }

  NsisStackEntry<Char>* top = nullptr;
  std::set<void*> entries;
  std::size_t entriesLeft = static_cast<std::size_t>(-1);
};

template <typename Char>
std::basic_string<Char> Widen(const std::string& text) {
  return {text.begin(), text.end()};
}

template <typename Char>
class NsisPluginCallTest : public testing::SearchPathFixture {
 protected:
  // libpath::Install with the fixture's registry and lock behind it.
  void Install() {
    RunNsisPluginCall(&nsis.top, kStringSize, nsis,
                      [this](const char* directory, char* message, unsigned int size) {
                        MessageBuffer buffer(message, size, CodePage());
                        return CallSearchPathEdit(directory, PutDirectoryFirst, buffer,
                                                  this->system);
                      });
  }
  // What the installer pops after the call: the code, then the message.
  std::pair<std::string, std::string> PopCodeAndMessage() {
    const std::basic_string<Char> code = nsis.Pop();
    const std::basic_string<Char> message = nsis.Pop();
    return {{code.begin(), code.end()}, {message.begin(), message.end()}};
  }

  StandInNsis<Char> nsis;
};

using NsisCharacters = ::testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(NsisPluginCallTest, NsisCharacters);

TYPED_TEST(NsisPluginCallTest, PopsTheDirectoryAndPushesMessageAndCodeOverWhatWasBelow) {
  this->SetSearchPath(kRegSz, "D:\\Other\0"s);
  this->nsis.Push(Widen<TypeParam>("below"));
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("0"s, ""s));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->SearchPath()->data, "C:\\Lib;D:\\Other\0"s);

  this->SetSearchPath(4, "\x01\0\0\0"s);
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(),
            std::make_pair("1"s, "Invalid data type for 'SearchPath'."s));
  EXPECT_EQ(this->nsis.Depth(), 0U);
  EXPECT_TRUE(this->nsis.entries.empty());
}

TYPED_TEST(NsisPluginCallTest, AnEmptyStackOrADirectoryTheCodePageCannotHoldIsCodeThree) {
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));

  this->nsis.Push(Widen<TypeParam>(""));
  this->Install();
  EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNoDirectoryMessage)));

  if constexpr (sizeof(TypeParam) > 1) {
    this->SetSearchPath(kRegSz, "D:\\Other\0"s);
    this->nsis.Push(std::basic_string<TypeParam>{'C', ':', '\\', 0x8868});  // C:\表
    this->Install();
    EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("3"s, std::string(kNotAnsiMessage)));
    // Never a "?" in the directory's place.
    EXPECT_EQ(this->SearchPath()->data, "D:\\Other\0"s);
  }
  EXPECT_EQ(this->nsis.Depth(), 0U);
}

TYPED_TEST(NsisPluginCallTest, WithoutMemoryItSaysSoOrLeavesTheStackWithoutItsDirectory) {
  for (std::size_t allocations = 0; allocations < 2; ++allocations) {
    this->nsis.Push(Widen<TypeParam>("below"));
    this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
    const std::size_t blocksBefore = testing::BlocksInUse();
    {
      const testing::MemoryRunsOut memoryRunsOut(allocations);
      this->Install();
    }
    EXPECT_EQ(testing::BlocksInUse(), blocksBefore);
    EXPECT_EQ(this->PopCodeAndMessage(), std::make_pair("1"s, "Out of memory."s));
    EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  }
  // No entry for the message: nothing is pushed, and the directory is gone all the same.
  this->nsis.Push(Widen<TypeParam>("below"));
  this->nsis.Push(Widen<TypeParam>("C:\\Lib"));
  this->nsis.entriesLeft = 0;
  this->Install();
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
}

TYPED_TEST(NsisPluginCallTest, PushNsisTextPushesOneEntryOrLeavesTheStackAsItWas) {
  this->nsis.Push(Widen<TypeParam>("below"));
  EXPECT_TRUE(PushNsisText(&this->nsis.top, kStringSize, this->nsis, "1"));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("1"));
  this->nsis.entriesLeft = 0;
  EXPECT_FALSE(PushNsisText(&this->nsis.top, kStringSize, this->nsis, "1"));
  EXPECT_EQ(this->nsis.Pop(), Widen<TypeParam>("below"));
  EXPECT_EQ(this->nsis.Depth(), 0U);
}

}  // namespace
}  // namespace libpath
