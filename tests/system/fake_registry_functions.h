#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "system/registry.h"

namespace libpath::testing {

// Win32 error codes the double answers with, besides registry.h's.
inline constexpr RegistryResult kAccessDenied = 5;
inline constexpr RegistryResult kInvalidHandle = 6;
inline constexpr RegistryResult kMoreData = 234;
// ERROR_INVALID_PARAMETER; which code Windows 95 to Me give for a value past their limit is not
// documented, and the programs treat every failed write alike.
inline constexpr RegistryResult kValueTooLarge = 87;

struct FakeValue {
  std::uint32_t type = kRegSz;
  std::string data;
};

// An in-memory registry below the current user's root with the behaviour of the Win32 calls,
// plus the failures a real registry rarely shows on demand. Every call is written to `log`.
class FakeRegistryFunctions final : public RegistryFunctions {
 public:
  explicit FakeRegistryFunctions(std::vector<std::string>& log) : log_(log) {}

  // Keys that exist; one also listed in `readOnlyKeys` refuses full access.
  std::set<std::string> keys;
  std::set<std::string> readOnlyKeys;
  // What opening a key that exists answers instead, where set.
  std::optional<RegistryResult> openResult;
  // Values by key path and value name.
  std::map<std::string, std::map<std::string, FakeValue>> values;
  // Appended to a value between the size query and the data query, as another writer would.
  std::string growthBeforeDataQuery;
  // What the size query answers instead of the value's size, where set.
  std::optional<RegistryResult> sizeQueryResult;
  RegistryResult setValueResult = kRegistrySuccess;
  // The most bytes one value may hold, where set, as in the registry of Windows 95 to Me (16,300):
  // a larger write is refused as a whole with `kValueTooLarge`.
  std::optional<std::uint32_t> largestValue;

  [[nodiscard]] std::size_t OpenKeyCount() const { return openKeys_.size(); }

  RegistryResult OpenUserKey(const char* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;

 private:
  // The key path behind an open handle, or null when the handle is not open.
  const std::string* PathOf(KeyHandle key) const;

  std::vector<std::string>& log_;
  // A handle is the address of its key's path in this list.
  std::list<std::string> openKeys_;
};

}  // namespace libpath::testing
