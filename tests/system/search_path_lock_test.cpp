#include "system/search_path_lock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "system/fake_mutex_functions.h"
#include "system/search_path_mutex_name.h"

namespace libpath {
namespace {

using namespace std::string_literals;

using testing::FakeMutexFunctions;

TEST(NamedMutexLockTest, TakesTheMutexOfTheSessionWhereTheSystemHasSessions) {
  FakeMutexFunctions functions;
  {
    NamedMutexLock lock(functions);
    EXPECT_TRUE(lock.Acquire(kDelphi2SearchPath, 30000));
    lock.Release();
  }
  EXPECT_EQ(functions.log, (std::vector<std::string>{"Create Local\\libpath.SearchPath",
                                                     "Wait 30000", "Release", "Close"}));
}

TEST(NamedMutexLockTest, TakesTheSameNameWithoutThePrefixWhereTheSystemRefusesIt) {
  // Windows 95 to NT 4.0: one namespace, and no backslash in a name.
  FakeMutexFunctions functions;
  functions.refusedNames.insert("Local\\libpath.SearchPath");
  {
    NamedMutexLock lock(functions);
    EXPECT_TRUE(lock.Acquire(kDelphi2SearchPath, 500));
    lock.Release();
  }
  EXPECT_EQ(functions.log, (std::vector<std::string>{"Create Local\\libpath.SearchPath",
                                                     "Create libpath.SearchPath", "Wait 500",
                                                     "Release", "Close"}));
}

TEST(NamedMutexLockTest, TakesTheMutexOfTheValueAskedFor) {
  FakeMutexFunctions functions;
  const SearchPathMutexName name({"Software\\Borland\\Delphi\\3.0\\Library", "Search Path"});
  functions.refusedNames.insert(name.InSession());
  {
    NamedMutexLock lock(functions);
    EXPECT_TRUE(lock.Acquire({"Software\\Borland\\Delphi\\3.0\\Library", "Search Path"}, 500));
    lock.Release();
  }
  EXPECT_EQ(functions.log, (std::vector<std::string>{"Create "s + name.InSession(),
                                                     "Create "s + name.InSingleNamespace(),
                                                     "Wait 500", "Release", "Close"}));
  EXPECT_STRNE(name.InSession(), "Local\\libpath.SearchPath");
}

TEST(NamedMutexLockTest, IsNotHeldWhenNoNameIsTakenOrTheWaitRunsOut) {
  FakeMutexFunctions refusing;
  refusing.refusedNames = {"Local\\libpath.SearchPath", "libpath.SearchPath"};
  {
    NamedMutexLock lock(refusing);
    EXPECT_FALSE(lock.Acquire(kDelphi2SearchPath, 500));
  }
  EXPECT_EQ(refusing.log, (std::vector<std::string>{"Create Local\\libpath.SearchPath",
                                                    "Create libpath.SearchPath"}));

  FakeMutexFunctions busy;
  busy.waitSucceeds = false;
  {
    NamedMutexLock lock(busy);
    EXPECT_FALSE(lock.Acquire(kDelphi2SearchPath, 500));
  }
  EXPECT_EQ(busy.log,
            (std::vector<std::string>{"Create Local\\libpath.SearchPath", "Wait 500", "Close"}));
}

}  // namespace
}  // namespace libpath
