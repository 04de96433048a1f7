#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "system/registry.h"
#include "system/wide_registry.h"

namespace libpath::testing {

// Win32 error codes the double answers with, besides registry.h's.
inline constexpr RegistryResult kAccessDenied = 5;
inline constexpr RegistryResult kInvalidHandle = 6;
// ERROR_INVALID_PARAMETER; which code Windows 95 to Me give for a value past their limit is not
// documented, and the programs treat every failed write alike.
inline constexpr RegistryResult kValueTooLarge = 87;

struct FakeValue {
  std::uint32_t type = kRegSz;
  std::string data;
};

// The bytes that a text of UTF-16 units takes in the registry, NUL included where it is given.
std::string BytesOfUnits(std::u16string_view units);
// A name or a text for a log or a failure: units below 0x80 as they are, others as \uXXXX.
std::string Printable(std::u16string_view units);
inline std::string Printable(std::string_view bytes) { return std::string(bytes); }

// An in-memory registry below the current user's root with the behaviour of the Win32 calls, in
// their ANSI forms (char) or their wide ones (char16_t, names in UTF-16 and a text's data as the
// bytes of its units), plus the failures a real registry rarely shows on demand. Every call is
// written to `log`, names printable.
template <typename Char>
class FakeRegistry final : public std::conditional_t<std::is_same_v<Char, char>, RegistryFunctions,
                                                     WideRegistryFunctions> {
 public:
  using String = std::basic_string<Char>;

  explicit FakeRegistry(std::vector<std::string>& log) : log_(log) {}

  // Keys that exist; one also listed in `readOnlyKeys` refuses full access.
  std::set<String> keys;
  std::set<String> readOnlyKeys;
  // What opening a key that exists answers instead, where set.
  std::optional<RegistryResult> openResult;
  // Values by key path and value name; `data` holds the bytes.
  std::map<String, std::map<String, FakeValue>> values;
  // Appended to a value between the size query and the data query, as another writer would.
  std::string growthBeforeDataQuery;
  // What the size query answers instead of the value's size, where set.
  std::optional<RegistryResult> sizeQueryResult;
  RegistryResult setValueResult = kRegistrySuccess;
  // The most bytes one value may hold, where set, as in the registry of Windows 95 to Me (16,300):
  // a larger write is refused as a whole with `kValueTooLarge`.
  std::optional<std::uint32_t> largestValue;

  [[nodiscard]] std::size_t OpenKeyCount() const { return openKeys_.size(); }

  RegistryResult OpenUserKey(const Char* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const Char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const Char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;

 private:
  // The key path behind an open handle, or null when the handle is not open.
  const String* PathOf(KeyHandle key) const;

  std::vector<std::string>& log_;
  // A handle is the address of its key's path in this list.
  std::list<String> openKeys_;
};

using FakeRegistryFunctions = FakeRegistry<char>;
using FakeWideRegistryFunctions = FakeRegistry<char16_t>;

extern template class FakeRegistry<char>;
extern template class FakeRegistry<char16_t>;

}  // namespace libpath::testing
