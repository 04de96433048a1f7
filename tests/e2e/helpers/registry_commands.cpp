// The registry helper's commands, on a registry value below HKEY_CURRENT_USER with exact types
// and bytes, which reg.exe cannot express: the IDE's "SearchPath" value, or with "in KEY VALUE"
// (both UTF-16LE hex) any other.
//   [in KEY VALUE] set TYPE [BYTES]       create the key if needed and store the bytes (hex),
//                                         text in the ANSI code page
//   [in KEY VALUE] set-wide TYPE [BYTES]  the same, text as UTF-16LE, as Windows NT keeps it
//                                         whatever the code page
//   [in KEY VALUE] get|get-wide           print "TYPE HEX", "absent" (no value) or "nokey"; text
//                                         in the ANSI code page or UTF-16LE
//   [in KEY VALUE] delete-value           remove the value, keep the key
//   [in KEY VALUE] delete-key             remove the key and its values
//   in KEY VALUE values                   print each value of the key, "NAME TYPE DATA" (NAME as
//                                         UTF-16LE hex, DATA hex, text as UTF-16LE), or "nokey";
//                                         VALUE is not used
//   [in KEY VALUE] key                    print the key as reg.exe names it, for the scripts that
//                                         use reg.exe
#include "registry_commands.h"

#include <windows.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "hex.h"
#include "ide_registry.h"

namespace {

int Fail(const char* what, LONG result) {
  std::cerr << "registry command: " << what << " failed with " << result << '\n';
  return 2;
}

// The key and the value name that a command works on.
struct Location {
  std::wstring key;
  std::wstring value;
};

std::wstring Widened(const char* ascii) { return {ascii, ascii + std::strlen(ascii)}; }

std::wstring FromUtf16Hex(const std::string& hex) {
  const std::string bytes = FromHex(hex);
  std::wstring text(bytes.size() / 2, L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  return text;
}

// The name in the ANSI code page, for the ANSI calls; false when a character has no place in it.
bool Ansi(const std::wstring& name, std::string& ansi) {
  const int size = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
  ansi.assign(static_cast<std::size_t>(size), '\0');
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, ansi.data(), size, nullptr,
                      &lost);
  ansi.resize(ansi.empty() ? 0 : ansi.size() - 1);
  return lost == FALSE;
}

// Calls `use(key, ansiName)` on the location's key, opened with `access` (and created first when
// `create`); its result, or the failure to open the key. "nokey" for a missing key when reading.
// The value name in the ANSI code page is there for the ANSI calls, which `wide` leaves out.
template <typename Use>
int WithKey(const Location& at, bool wide, REGSAM access, bool create, Use use) {
  std::string name;
  if (!wide && !Ansi(at.value, name)) {
    std::cerr << "registry command: the value name has no ANSI form; use the wide commands\n";
    return 2;
  }
  HKEY key = nullptr;
  const LONG result = create ? RegCreateKeyExW(HKEY_CURRENT_USER, at.key.c_str(), 0, nullptr, 0,
                                               access, nullptr, &key, nullptr)
                             : RegOpenKeyExW(HKEY_CURRENT_USER, at.key.c_str(), 0, access, &key);
  if (result != ERROR_SUCCESS) {
    if (!create && access == KEY_QUERY_VALUE) {
      std::cout << "nokey\n";
      return 0;
    }
    return Fail(create ? "RegCreateKeyExW" : "RegOpenKeyExW", result);
  }
  const int exitCode = use(key, name);
  RegCloseKey(key);
  return exitCode;
}

int Set(const Location& at, bool wide, DWORD type, const std::string& bytes) {
  return WithKey(at, wide, KEY_ALL_ACCESS, true, [&](HKEY key, const std::string& name) {
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    const auto size = static_cast<DWORD>(bytes.size());
    const LONG result = wide ? RegSetValueExW(key, at.value.c_str(), 0, type, data, size)
                             : RegSetValueExA(key, name.c_str(), 0, type, data, size);
    return result == ERROR_SUCCESS ? 0 : Fail("RegSetValueEx", result);
  });
}

int Get(const Location& at, bool wide) {
  return WithKey(at, wide, KEY_QUERY_VALUE, false, [&](HKEY key, const std::string& name) {
    const auto query = [&](DWORD& type, BYTE* data, DWORD& size) {
      return wide ? RegQueryValueExW(key, at.value.c_str(), nullptr, &type, data, &size)
                  : RegQueryValueExA(key, name.c_str(), nullptr, &type, data, &size);
    };
    DWORD type = 0;
    DWORD size = 0;
    LONG result = query(type, nullptr, size);
    std::string data(size, '\0');
    if (result == ERROR_SUCCESS && size > 0) {
      result = query(type, reinterpret_cast<BYTE*>(data.data()), size);
      data.resize(size);
    }
    if (result == ERROR_FILE_NOT_FOUND) {
      std::cout << "absent\n";
      return 0;
    }
    if (result != ERROR_SUCCESS) {
      return Fail("RegQueryValueEx", result);
    }
    std::cout << type << ' ' << ToHex(data) << '\n';
    return 0;
  });
}

int DeleteValue(const Location& at) {
  return WithKey(at, true, KEY_SET_VALUE, false, [&](HKEY key, const std::string& /*name*/) {
    const LONG result = RegDeleteValueW(key, at.value.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND
               ? 0
               : Fail("RegDeleteValueW", result);
  });
}

int DeleteKey(const Location& at) {
  const LONG result = RegDeleteKeyW(HKEY_CURRENT_USER, at.key.c_str());
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0
                                                                   : Fail("RegDeleteKeyW", result);
}

int PrintValues(const Location& at) {
  return WithKey(at, true, KEY_QUERY_VALUE, false, [](HKEY key, const std::string& /*name*/) {
    // Names are at most 16,383 characters long.
    std::wstring name(16384, L'\0');
    for (DWORD index = 0;; ++index) {
      auto nameLength = static_cast<DWORD>(name.size());
      DWORD type = 0;
      DWORD size = 0;
      LONG result =
          RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, nullptr, &size);
      if (result == ERROR_NO_MORE_ITEMS) {
        return 0;
      }
      std::string data(size, '\0');
      nameLength = static_cast<DWORD>(name.size());
      if (result == ERROR_SUCCESS) {
        result = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                               reinterpret_cast<BYTE*>(data.data()), &size);
      }
      if (result != ERROR_SUCCESS) {
        return Fail("RegEnumValueW", result);
      }
      data.resize(size);
      const std::string nameBytes(reinterpret_cast<const char*>(name.data()),
                                  nameLength * sizeof(wchar_t));
      std::cout << ToHex(nameBytes) << ' ' << type << ' ' << ToHex(data) << '\n';
    }
  });
}

int PrintKey(const Location& at) {
  std::string key;
  if (!Ansi(at.key, key)) {
    std::cerr << "registry command: the key has no ANSI form\n";
    return 2;
  }
  std::cout << "HKCU\\" << key << '\n';
  return 0;
}

}  // namespace

int RunRegistryCommand(std::vector<std::string> args) {
  Location at{Widened(libpath::testing::kIdeKeyPath), Widened(libpath::testing::kIdeValueName)};
  if (args.size() >= 3 && args[0] == "in") {
    at = {FromUtf16Hex(args[1]), FromUtf16Hex(args[2])};
    args.erase(args.begin(), args.begin() + 3);
  }
  const std::string command = args.empty() ? "" : args[0];
  if ((command == "set" || command == "set-wide") && (args.size() == 2 || args.size() == 3)) {
    return Set(at, command == "set-wide", std::stoul(args[1]),
               args.size() == 3 ? FromHex(args[2]) : "");
  }
  if (command == "get" || command == "get-wide") {
    return Get(at, command == "get-wide");
  }
  if (command == "delete-value") {
    return DeleteValue(at);
  }
  if (command == "delete-key") {
    return DeleteKey(at);
  }
  if (command == "values") {
    return PrintValues(at);
  }
  if (command == "key") {
    return PrintKey(at);
  }
  std::cerr << "registry command: [in KEY VALUE] set|set-wide TYPE [HEX] | get | get-wide "
               "| delete-value | delete-key | values | key\n";
  return 2;
}
