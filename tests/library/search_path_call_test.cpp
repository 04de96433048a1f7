#include "library/search_path_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/search_path_fixture.h"
#include "ide_registry.h"
#include "runtime/failing_heap.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::kIdeKeyPath;
using testing::kRegDword;
using testing::kRegExpandSz;
using testing::kRegSz;

constexpr const char* kNoLibraryKeyMessage =
    "The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\2.0\\Library of the Delphi 2.0 IDE is "
    "missing or may not be written: nothing was done.";

class SearchPathCallTest : public testing::SearchPathFixture {
 protected:
  // Calls the library as a caller would: the code, and the message it left in 256 bytes.
  std::pair<int, std::string> Call(const char* directory, DirectoryEdit edit = PutDirectoryFirst) {
    std::vector<char> memory(256, '#');
    MessageBuffer message(memory.data(), memory.size(), CodePage());
    const int code = CallSearchPathEdit(kDelphi2SearchPath, directory, edit, message, system);
    return {code, memory.data()};
  }
};

TEST_F(SearchPathCallTest, InstallThenRemoveGivesTheValueBackWithAnEmptyMessage) {
  SetSearchPath(kRegExpandSz, "D:\\Other;;\0"s);
  EXPECT_EQ(Call("C:\\Lib\\"), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->data, "C:\\Lib;D:\\Other;;\0"s);
  // Already first: nothing written, still done.
  log.clear();
  EXPECT_EQ(Call("c:\\lib"), std::make_pair(0, ""s));
  EXPECT_EQ(std::count(log.begin(), log.end(), "SetValue SearchPath"), 0);

  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(0, ""s));
  EXPECT_EQ(SearchPath()->type, kRegSz);
  EXPECT_EQ(SearchPath()->data, "D:\\Other;;\0"s);
  // Already gone: still done.
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut), std::make_pair(0, ""s));
}

TEST_F(SearchPathCallTest, EachOtherOutcomeHasItsCodeAndOneLine) {
  SetSearchPath(kRegDword, "\x01\0\0\0"s);
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(1, "Invalid data type for 'SearchPath'."s));
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut),
            std::make_pair(1, "Invalid data type for 'SearchPath'."s));

  SetSearchPath(kRegSz, "D:\\Other\0"s);
  functions.setValueResult = testing::kAccessDenied;
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(1, "Failed to set data for 'SearchPath'."s));
  EXPECT_EQ(SearchPath()->data, "D:\\Other\0"s);

  functions.readOnlyKeys.insert(kIdeKeyPath);
  EXPECT_EQ(Call("C:\\Lib"), std::make_pair(2, std::string(kNoLibraryKeyMessage)));
  functions.keys.clear();
  EXPECT_EQ(Call("C:\\Lib", TakeDirectoryOut),
            std::make_pair(2, std::string(kNoLibraryKeyMessage)));
  EXPECT_TRUE(functions.keys.empty());

  log.clear();
  for (const char* directory : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(Call(directory), std::make_pair(3, std::string(kNoDirectoryMessage)));
    EXPECT_EQ(Call(directory, TakeDirectoryOut),
              std::make_pair(3, std::string(kNoDirectoryMessage)));
  }
  // Nothing is touched for a missing directory, not even the lock.
  EXPECT_TRUE(log.empty());
  for (const std::string& message :
       {std::string(kNoLibraryKeyMessage), std::string(kNoDirectoryMessage)}) {
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(message.back(), '.');
  }
}

TEST_F(SearchPathCallTest, RunningOutOfMemoryAtEveryAllocationIsCodeOneAndKeepsNoBlock) {
  const std::string oldValue = "A;B;C:\\Lib;D;E\0"s;
  for (DirectoryEdit edit : {PutDirectoryFirst, TakeDirectoryOut}) {
    for (std::size_t allocations = 0;; ++allocations) {
      SetSearchPath(kRegSz, oldValue);
      const std::size_t blocksBefore = testing::BlocksInUse();
      std::pair<int, std::string> result;
      {
        const testing::MemoryRunsOut memoryRunsOut(allocations);
        result = Call("C:\\Lib", edit);
      }
      EXPECT_EQ(testing::BlocksInUse(), blocksBefore) << allocations << " allocations";
      EXPECT_EQ(functions.OpenKeyCount(), 0U);
      // Any other code ends the loop too: one that fails for another reason would never succeed.
      if (result.first != 1) {
        EXPECT_EQ(result, std::make_pair(0, ""s)) << allocations << " allocations";
        EXPECT_NE(SearchPath()->data, oldValue);
        break;
      }
      EXPECT_EQ(result.second, "Out of memory.") << allocations << " allocations";
      EXPECT_EQ(SearchPath()->data, oldValue);
    }
  }
}

}  // namespace
}  // namespace libpath
