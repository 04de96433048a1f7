#pragma once

#include <cstdint>

namespace libpath {

// The predefined roots the store can work below.
enum class RootKey : std::uint32_t { CurrentUser = 0x80000001 };

// The registry's value types that the store looks at.
enum : std::uint32_t { kRegSz = 1, kRegExpandSz = 2 };

using KeyHandle = void*;
// A Win32 error code; 0 is success.
using RegistryResult = long;
constexpr RegistryResult kRegistrySuccess = 0;
// ERROR_FILE_NOT_FOUND: no such value.
constexpr RegistryResult kRegistryValueNotFound = 2;

// The four registry calls the store makes, one to one with the Win32 functions of the same
// purpose, so that the store's logic runs against a test double as well as a real registry.
class RegistryFunctions {
 public:
  RegistryFunctions() = default;
  virtual ~RegistryFunctions() = default;
  RegistryFunctions(const RegistryFunctions&) = delete;
  RegistryFunctions& operator=(const RegistryFunctions&) = delete;
  RegistryFunctions(RegistryFunctions&&) = delete;
  RegistryFunctions& operator=(RegistryFunctions&&) = delete;

  // Opens an existing key below `root` with full access; never creates it.
  virtual RegistryResult OpenKey(RootKey root, const char* path, KeyHandle& key) = 0;
  // With `data` null, only the size is asked for. `size` is the buffer's size in and the data's
  // size out.
  virtual RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                                    unsigned char* data, std::uint32_t& size) = 0;
  virtual RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                                  const unsigned char* data, std::uint32_t size) = 0;
  virtual void CloseKey(KeyHandle key) = 0;
};

}  // namespace libpath
