#include <windows.h>

#include "system/registry.h"

namespace libpath {

RegistryResult WindowsRegistryFunctions::OpenUserKey(const char* path, KeyHandle& key) {
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &opened);
  key = opened;
  return result;
}

RegistryResult WindowsRegistryFunctions::QueryValue(KeyHandle key, const char* name,
                                                    std::uint32_t& type, unsigned char* data,
                                                    std::uint32_t& size) {
  DWORD valueType = 0;
  DWORD byteCount = size;
  const LONG result =
      RegQueryValueExA(static_cast<HKEY>(key), name, nullptr, &valueType, data, &byteCount);
  type = valueType;
  size = byteCount;
  return result;
}

RegistryResult WindowsRegistryFunctions::SetValue(KeyHandle key, const char* name,
                                                  std::uint32_t type, const unsigned char* data,
                                                  std::uint32_t size) {
  return RegSetValueExA(static_cast<HKEY>(key), name, 0, type, data, size);
}

void WindowsRegistryFunctions::CloseKey(KeyHandle key) { RegCloseKey(static_cast<HKEY>(key)); }

}  // namespace libpath
