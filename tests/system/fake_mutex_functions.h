#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "system/search_path_lock.h"

namespace libpath::testing {

// Named mutexes of a system that refuses some names; every call is logged, in a log of its own
// or in one shared with the other fakes, which shows the order of all their calls.
class FakeMutexFunctions final : public MutexFunctions {
 public:
  FakeMutexFunctions() : log(ownLog_) {}
  explicit FakeMutexFunctions(std::vector<std::string>& sharedLog) : log(sharedLog) {}

  std::set<std::string> refusedNames;
  bool waitSucceeds = true;
  std::vector<std::string>& log;

  MutexHandle CreateNamed(const char* name) override {
    log.push_back(std::string("Create ") + name);
    return refusedNames.contains(name) ? nullptr : &mutex_;
  }
  bool Wait(MutexHandle mutex, std::uint32_t timeoutMs) override {
    EXPECT_EQ(mutex, &mutex_);
    log.push_back("Wait " + std::to_string(timeoutMs));
    return waitSucceeds;
  }
  void Release(MutexHandle mutex) override {
    EXPECT_EQ(mutex, &mutex_);
    log.emplace_back("Release");
  }
  void Close(MutexHandle mutex) override {
    EXPECT_EQ(mutex, &mutex_);
    log.emplace_back("Close");
  }

 private:
  std::vector<std::string> ownLog_;
  int mutex_ = 0;
};

}  // namespace libpath::testing
