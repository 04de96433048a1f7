#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/search_path_transaction.h"
#include "ide_registry.h"
#include "system/fake_registry_functions.h"
#include "system/fake_search_path_lock.h"
#include "system/system_access.h"

namespace libpath::testing {

// A registry that has the IDE's key, a free lock, one log of the calls made to both, and the
// system access over them.
class SearchPathFixture : public ::testing::Test {
 protected:
  SearchPathFixture() { functions.keys.insert(kIdeKeyPath); }

  void SetSearchPath(std::uint32_t type, const std::string& data) {
    functions.values[kIdeKeyPath][kIdeValueName] = FakeValue{type, data};
  }
  std::optional<FakeValue> SearchPath() {
    auto& keyValues = functions.values[kIdeKeyPath];
    const auto value = keyValues.find(kIdeValueName);
    return value == keyValues.end() ? std::nullopt : std::optional<FakeValue>(value->second);
  }

  const std::string kLock = "Lock " + std::to_string(kSearchPathLockTimeoutMs);
  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
  FakeSearchPathLock lock{log};
  // In a single-byte code page unless a test sets another.
  SystemAccess system{CodePage(), functions, lock};
};

}  // namespace libpath::testing
