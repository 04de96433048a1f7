#pragma once

#include <cstdint>

#include "system/registry.h"
#include "system/wide_registry.h"

namespace libpath {

// A value's key path and name as a Unicode caller gave them.
struct Utf16Location {
  const char16_t* keyPath;
  const char16_t* valueName;
};

// The wide registry of Windows NT for one value of a Unicode caller, seen in unit bytes
// (common/unit_bytes.h): a text value's data comes and goes in the form the key and the edits made
// for the ANSI code page take, so that they keep every unit of the value. Data of other types is
// not delivered, only its type and size. The names the key passes are the unit bytes of the value's
// own, which the registry takes as the caller gave them, never turned back.
class UnitBytesRegistry final : public RegistryFunctions {
 public:
  UnitBytesRegistry(WideRegistryFunctions& wide, Utf16Location value)
      : wide_(wide), value_(value) {}

  RegistryResult OpenUserKey(const char* keyPathOfTheValue, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char* nameOfTheValue, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* nameOfTheValue, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override { wide_.CloseKey(key); }

 private:
  WideRegistryFunctions& wide_;
  Utf16Location value_;
};

}  // namespace libpath
