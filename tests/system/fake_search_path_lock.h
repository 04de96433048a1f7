#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/search_path_lock.h"

namespace libpath::testing {

// A lock that is free unless told otherwise. Taking it ("Lock TIMEOUT") and giving it back
// ("Unlock") are written to `log`, so that tests see both in order with the registry calls.
class FakeSearchPathLock final : public SearchPathLock {
 public:
  explicit FakeSearchPathLock(std::vector<std::string>& log) : log_(log) {}

  bool available = true;

  // The value whose lock was asked for last.
  std::string keyPath;
  std::string valueName;

  bool Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) override {
    keyPath = location.keyPath;
    valueName = location.valueName;
    log_.push_back("Lock " + std::to_string(timeoutMs) + (available ? "" : " timed out"));
    return available;
  }
  void Release() noexcept override { log_.emplace_back("Unlock"); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace libpath::testing
