// Test helper: sets and reads the IDE's "SearchPath" value with exact types and bytes, which
// reg.exe cannot express; "at KEY VALUE" before the command addresses the value VALUE of the key
// KEY below HKEY_CURRENT_USER instead, such as a later IDE version's.
//   regdata [at KEY VALUE] COMMAND
//   regdata set TYPE [BYTES]  create the key if needed and store the bytes (hex or @FILE)
//   regdata get               print "TYPE HEX", "absent" (no value) or "nokey"
//   regdata delete-value      remove the value, keep the key
//   regdata delete-key        remove the key and its values
//   regdata key               print the key as reg.exe names it, for the scripts that use reg.exe
#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "hex.h"
#include "ide_registry.h"

namespace {

int Fail(const char* what, LONG result) {
  std::cerr << "regdata: " << what << " failed with " << result << '\n';
  return 2;
}

// The value that a command addresses.
struct Place {
  std::string key = libpath::testing::kIdeKeyPath;
  std::string value = libpath::testing::kIdeValueName;
};

int Set(const Place& place, DWORD type, const std::string& bytes) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, place.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) {
    return Fail("RegCreateKeyExA", result);
  }
  result =
      RegSetValueExA(key, place.value.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : Fail("RegSetValueExA", result);
}

int Get(const Place& place) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, place.key.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    std::cout << "nokey\n";
    return 0;
  }
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, place.value.c_str(), nullptr, &type, nullptr, &size);
  std::string data(size, '\0');
  if (result == ERROR_SUCCESS && size > 0) {
    result = RegQueryValueExA(key, place.value.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
  }
  RegCloseKey(key);
  if (result == ERROR_FILE_NOT_FOUND) {
    std::cout << "absent\n";
    return 0;
  }
  if (result != ERROR_SUCCESS) {
    return Fail("RegQueryValueExA", result);
  }
  std::cout << type << ' ' << ToHex(data) << '\n';
  return 0;
}

int DeleteValue(const Place& place) {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, place.key.c_str(), 0, KEY_SET_VALUE, &key);
  if (result != ERROR_SUCCESS) {
    return Fail("RegOpenKeyExA", result);
  }
  result = RegDeleteValueA(key, place.value.c_str());
  RegCloseKey(key);
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND
             ? 0
             : Fail("RegDeleteValueA", result);
}

int DeleteKey(const Place& place) {
  const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, place.key.c_str());
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0
                                                                   : Fail("RegDeleteKeyA", result);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Place place;
  if (args.size() >= 3 && args[0] == "at") {
    place = {args[1], args[2]};
    args.erase(args.begin(), args.begin() + 3);
  }
  const std::string command = args.empty() ? "" : args[0];
  if (command == "set" && (args.size() == 2 || args.size() == 3)) {
    return Set(place, std::stoul(args[1]), args.size() == 3 ? BytesArgument(args[2]) : "");
  }
  if (command == "get") {
    return Get(place);
  }
  if (command == "delete-value") {
    return DeleteValue(place);
  }
  if (command == "delete-key") {
    return DeleteKey(place);
  }
  if (command == "key") {
    std::cout << "HKCU\\" << place.key << '\n';
    return 0;
  }
  std::cerr << "usage: regdata [at KEY VALUE] set TYPE [HEX|@FILE] | get | delete-value | "
               "delete-key | key\n";
  return 2;
}
