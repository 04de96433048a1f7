#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/search_path_transaction.h"
#include "ide_registry.h"
#include "system/fake_registry.h"
#include "system/fake_search_path_lock.h"
#include "system/search_path_location.h"
#include "system/system_access.h"

namespace libpath::testing {

// A registry that has the key of one IDE's search path (the 2.0 IDE's unless told), a free lock,
// one log of the calls made to both, and the system access over them.
class SearchPathFixture : public ::testing::Test {
 protected:
  explicit SearchPathFixture(const IdeSearchPath& searchPath = kDelphi2) : ide(searchPath) {
    functions.keys.insert(ide.keyPath);
  }

  [[nodiscard]] SearchPathLocation Location() const { return {ide.keyPath, ide.valueName}; }
  void SetSearchPath(std::uint32_t type, const std::string& data) {
    functions.values[ide.keyPath][ide.valueName] = FakeValue{type, data};
  }
  std::optional<FakeValue> SearchPath() {
    auto& keyValues = functions.values[ide.keyPath];
    const auto value = keyValues.find(ide.valueName);
    return value == keyValues.end() ? std::nullopt : std::optional<FakeValue>(value->second);
  }
  // The log's line of a registry call on the value, such as "QuerySize Search Path".
  [[nodiscard]] std::string OnValue(const char* call) const {
    return std::string(call) + " " + ide.valueName;
  }

  const IdeSearchPath ide;
  const std::string kLock = "Lock " + std::to_string(kSearchPathLockTimeoutMs);
  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
  FakeSearchPathLock lock{log};
  // In a single-byte code page unless a test sets another.
  SystemAccess system{Encoding(), functions, lock};
};

// Both IDEs' search paths, for a suite to run on each.
inline auto EachIdeSearchPath() { return ::testing::Values(kDelphi2, kDelphi3); }

// The fixture on the search path that a parameterised test runs on: its parameter is an
// IdeSearchPath, or a tuple whose first element is one.
template <typename Param = IdeSearchPath>
class EachSearchPathFixture : public ::testing::WithParamInterface<Param>,
                              public SearchPathFixture {
 protected:
  EachSearchPathFixture() : SearchPathFixture(SearchPathOf(this->GetParam())) {}

 private:
  static const IdeSearchPath& SearchPathOf(const IdeSearchPath& searchPath) { return searchPath; }
  template <typename... Rest>
  static const IdeSearchPath& SearchPathOf(const std::tuple<IdeSearchPath, Rest...>& param) {
    return std::get<0>(param);
  }
};

}  // namespace libpath::testing
