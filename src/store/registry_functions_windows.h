#pragma once

#include "store/registry_functions.h"

namespace libpath {

// The registry functions of advapi32, in their ANSI forms.
class WindowsRegistryFunctions final : public RegistryFunctions {
 public:
  RegistryResult OpenKey(RootKey root, const char* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;
};

}  // namespace libpath
