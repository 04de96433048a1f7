// Test helper: sets and reads the IDE's "SearchPath" value with exact types and bytes, which
// reg.exe cannot express.
//   regdata set TYPE HEX      create the key if needed and store the bytes with that type
//   regdata get               print "TYPE HEX", "absent" (no value) or "nokey"
//   regdata delete-value      remove the value, keep the key
//   regdata delete-key        remove the key and its values
//   regdata has-key           print "yes" or "no"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hex.h"

namespace {

constexpr const char* kKey = "Software\\Borland\\Delphi\\2.0\\Library";
constexpr const char* kValue = "SearchPath";

int Fail(const char* what, LONG result) {
  std::fprintf(stderr, "regdata: %s failed with %ld\n", what, result);
  return 2;
}

int Set(DWORD type, const std::string& bytes) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) return Fail("RegCreateKeyExA", result);
  result = RegSetValueExA(key, kValue, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : Fail("RegSetValueExA", result);
}

int Get() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    std::puts("nokey");
    return 0;
  }
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, kValue, nullptr, &type, nullptr, &size);
  std::string data(size, '\0');
  if (result == ERROR_SUCCESS && size > 0) {
    result = RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                              &size);
    data.resize(size);
  }
  RegCloseKey(key);
  if (result == ERROR_FILE_NOT_FOUND) {
    std::puts("absent");
    return 0;
  }
  if (result != ERROR_SUCCESS) return Fail("RegQueryValueExA", result);
  std::printf("%lu %s\n", type, ToHex(data).c_str());
  return 0;
}

int DeleteValue() {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key);
  if (result != ERROR_SUCCESS) return Fail("RegOpenKeyExA", result);
  result = RegDeleteValueA(key, kValue);
  RegCloseKey(key);
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND
             ? 0
             : Fail("RegDeleteValueA", result);
}

int DeleteKey() {
  const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0
                                                                   : Fail("RegDeleteKeyA", result);
}

int HasKey() {
  HKEY key = nullptr;
  const bool exists =
      RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS;
  if (exists) RegCloseKey(key);
  std::puts(exists ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "set" && argc == 4) {
    return Set(std::strtoul(argv[2], nullptr, 10), FromHex(argv[3]));
  }
  if (command == "set" && argc == 3) {
    return Set(std::strtoul(argv[2], nullptr, 10), "");
  }
  if (command == "get") return Get();
  if (command == "delete-value") return DeleteValue();
  if (command == "delete-key") return DeleteKey();
  if (command == "has-key") return HasKey();
  std::fputs("usage: regdata set TYPE [HEX] | get | delete-value | delete-key | has-key\n", stderr);
  return 2;
}
