#pragma once

#include <cstdint>

#include "common/interface.h"
#include "common/text.h"
#include "system/registry.h"

namespace libpath {

// The registry calls of RegistryFunctions in their wide forms, which only Windows NT has: names
// in UTF-16, and a text value's data in UTF-16 units.
class WideRegistryFunctions : public Interface {
 public:
  virtual RegistryResult OpenUserKey(const char16_t* path, KeyHandle& key) = 0;
  virtual RegistryResult QueryValue(KeyHandle key, const char16_t* name, std::uint32_t& type,
                                    unsigned char* data, std::uint32_t& size) = 0;
  virtual RegistryResult SetValue(KeyHandle key, const char16_t* name, std::uint32_t type,
                                  const unsigned char* data, std::uint32_t size) = 0;
  virtual void CloseKey(KeyHandle key) = 0;
};

// advapi32's wide registry functions, looked up at the call (registry_windows.cpp): an image that
// imported them would not load on Windows 95, which lacks them.
class WindowsWideRegistryFunctions final : public WideRegistryFunctions {
 public:
  // Looks them up on Windows NT only.
  WindowsWideRegistryFunctions();

  // False on Windows 95, 98 and Me, and where advapi32 lacks one of them.
  [[nodiscard]] bool Found() const {
    return openKey_ != nullptr && queryValue_ != nullptr && setValue_ != nullptr;
  }

  RegistryResult OpenUserKey(const char16_t* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char16_t* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char16_t* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;

 private:
  // As GetProcAddress gives them; each is turned into its own type where it is called.
  using Function = void (*)();
  Function openKey_ = nullptr;
  Function queryValue_ = nullptr;
  Function setValue_ = nullptr;
};

}  // namespace libpath
