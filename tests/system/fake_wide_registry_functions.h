#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "system/fake_registry_functions.h"
#include "system/wide_registry.h"

namespace libpath::testing {

// The bytes that a text of UTF-16 units takes in the registry, NUL included where it is given.
std::string BytesOfUnits(std::u16string_view units);
// A name or a text for a log or a failure: units below 0x80 as they are, others as \uXXXX.
std::string Printable(std::u16string_view units);

// The wide registry calls of Windows NT over an in-memory registry below the current user's
// root, names in UTF-16 and data as the bytes it stores (BytesOfUnits for a text). Every call is
// written to `log`, names printable.
class FakeWideRegistryFunctions final : public WideRegistryFunctions {
 public:
  explicit FakeWideRegistryFunctions(std::vector<std::string>& log) : log_(log) {}

  std::set<std::u16string> keys;
  // Values by key path and value name; `data` holds the bytes.
  std::map<std::u16string, std::map<std::u16string, FakeValue>> values;
  // Bytes appended to a value before each data query, as another writer would.
  std::string growthBeforeDataQuery;

  [[nodiscard]] std::size_t OpenKeyCount() const { return openKeys_.size(); }

  RegistryResult OpenUserKey(const char16_t* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char16_t* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char16_t* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;

 private:
  // The key path behind an open handle, or null when the handle is not open.
  const std::u16string* PathOf(KeyHandle key) const;

  std::vector<std::string>& log_;
  // A handle is the address of its key's path in this list.
  std::list<std::u16string> openKeys_;
};

}  // namespace libpath::testing
