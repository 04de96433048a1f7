#include <windows.h>

#include "system/wide_registry.h"

namespace libpath {
namespace {

using RegOpenKeyExWFunction = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
using RegQueryValueExWFunction = LONG(WINAPI*)(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
using RegSetValueExWFunction = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);

// UTF-16 as Windows spells it: wchar_t is 16 bits there.
LPCWSTR WindowsText(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }

}  // namespace

WindowsWideRegistryFunctions::WindowsWideRegistryFunctions() {
  // The high bit of GetVersion is set on Windows 95, 98 and Me.
  if ((GetVersion() & 0x80000000U) != 0) {
    return;
  }
  // The image imports advapi32, so it is loaded.
  HMODULE advapi32 = GetModuleHandleA("advapi32.dll");
  if (advapi32 == nullptr) {
    return;
  }
  openKey_ = reinterpret_cast<Function>(GetProcAddress(advapi32, "RegOpenKeyExW"));
  queryValue_ = reinterpret_cast<Function>(GetProcAddress(advapi32, "RegQueryValueExW"));
  setValue_ = reinterpret_cast<Function>(GetProcAddress(advapi32, "RegSetValueExW"));
}

RegistryResult WindowsWideRegistryFunctions::OpenUserKey(const char16_t* path, KeyHandle& key) {
  HKEY opened = nullptr;
  const LONG result = reinterpret_cast<RegOpenKeyExWFunction>(openKey_)(
      HKEY_CURRENT_USER, WindowsText(path), 0, KEY_ALL_ACCESS, &opened);
  key = opened;
  return result;
}

RegistryResult WindowsWideRegistryFunctions::QueryValue(KeyHandle key, const char16_t* name,
                                                        std::uint32_t& type, unsigned char* data,
                                                        std::uint32_t& size) {
  DWORD valueType = 0;
  DWORD byteCount = size;
  const LONG result = reinterpret_cast<RegQueryValueExWFunction>(queryValue_)(
      static_cast<HKEY>(key), WindowsText(name), nullptr, &valueType, data, &byteCount);
  type = valueType;
  size = byteCount;
  return result;
}

RegistryResult WindowsWideRegistryFunctions::SetValue(KeyHandle key, const char16_t* name,
                                                      std::uint32_t type,
                                                      const unsigned char* data,
                                                      std::uint32_t size) {
  return reinterpret_cast<RegSetValueExWFunction>(setValue_)(static_cast<HKEY>(key),
                                                             WindowsText(name), 0, type, data, size);
}

void WindowsWideRegistryFunctions::CloseKey(KeyHandle key) { RegCloseKey(static_cast<HKEY>(key)); }

}  // namespace libpath
