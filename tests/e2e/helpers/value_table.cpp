// Test helper: runs a table of calls through each of several libpath.dll in one process, so that
// their outcomes can be compared. For each case and each library in turn it stores the value as
// given, calls the library's ANSI In function, and reads the value back.
//   value_table TABLE DLL...
// TABLE is a file of cases, one a line: "KEY VALUE TYPE DATA FUNCTION DIRECTORY", where KEY,
// VALUE and DIRECTORY are hex of bytes of the ANSI code page, DATA hex of the value's bytes as
// Windows NT keeps them (text in UTF-16LE), TYPE a number, FUNCTION install or remove, and "-"
// stands for no bytes. Prints for each case a line per library, in the order given:
// "CODE MESSAGE TYPE DATA", the message and the value's bytes after the call in hex.
#include <windows.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hex.h"

namespace {

using InFunction = int(WINAPI*)(const char*, const char*, const char*, char*, unsigned int);

struct Library {
  InFunction install = nullptr;
  InFunction remove = nullptr;
};

struct Case {
  std::string key;
  std::string value;
  DWORD type = 0;
  std::string data;
  bool install = true;
  std::string directory;
};

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "value_table: " << what << '\n';
  ExitProcess(2);
}

std::string Bytes(const std::string& hex) { return hex == "-" ? "" : FromHex(hex); }
std::string Hex(const std::string& bytes) { return bytes.empty() ? "-" : ToHex(bytes); }

InFunction Find(HMODULE module, const char* name) {
  const auto function =
      reinterpret_cast<InFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  if (function == nullptr) {
    Fail(std::string("a library lacks ") + name);
  }
  return function;
}

std::vector<Library> Load(const std::vector<std::string>& paths) {
  std::vector<HMODULE> modules;
  std::vector<Library> libraries;
  for (const std::string& path : paths) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
      Fail("LoadLibrary(" + path + ") failed with " + std::to_string(GetLastError()));
    }
    // Libraries of one file name from two folders must both be loaded, not one twice.
    for (HMODULE loaded : modules) {
      if (loaded == module) {
        Fail(path + " is a library loaded before");
      }
    }
    modules.push_back(module);
    libraries.push_back(
        {Find(module, "InstallSearchPathIn"), Find(module, "RemoveFromSearchPathIn")});
  }
  return libraries;
}

std::vector<Case> ReadTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    Fail("cannot read " + path);
  }
  std::vector<Case> cases;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string key;
    std::string value;
    std::string data;
    std::string function;
    std::string directory;
    DWORD type = 0;
    if (!(fields >> key >> value >> type >> data >> function >> directory) ||
        (function != "install" && function != "remove")) {
      Fail("not a case: " + line);
    }
    cases.push_back(
        {Bytes(key), Bytes(value), type, Bytes(data), function == "install", Bytes(directory)});
  }
  return cases;
}

// A name of the ANSI code page as the wide registry functions take it.
std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

HKEY CreateKey(const Case& row) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(row.key).c_str(), 0, nullptr, 0,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) {
    Fail("RegCreateKeyExW failed with " + std::to_string(result));
  }
  return key;
}

void Store(const Case& row) {
  HKEY key = CreateKey(row);
  const LONG result = RegSetValueExW(key, Wide(row.value).c_str(), 0, row.type,
                                     reinterpret_cast<const BYTE*>(row.data.data()),
                                     static_cast<DWORD>(row.data.size()));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    Fail("RegSetValueExW failed with " + std::to_string(result));
  }
}

// "TYPE DATA" of the value as it is kept.
std::string Stored(const Case& row) {
  HKEY key = CreateKey(row);
  const std::wstring name = Wide(row.value);
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::string data(size, '\0');
  if (result == ERROR_SUCCESS) {
    result = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    Fail("RegQueryValueExW failed with " + std::to_string(result));
  }
  return std::to_string(type) + ' ' + Hex(data);
}

std::string Run(const Library& library, const Case& row) {
  Store(row);
  std::vector<char> message(256, '\0');
  const int code = (row.install ? library.install : library.remove)(
      row.key.c_str(), row.value.c_str(), row.directory.c_str(), message.data(),
      static_cast<unsigned int>(message.size()));
  return std::to_string(code) + ' ' + Hex(message.data()) + ' ' + Stored(row);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    std::cerr << "usage: value_table TABLE DLL...\n";
    return 2;
  }
  const std::vector<Library> libraries = Load({args.begin() + 1, args.end()});
  for (const Case& row : ReadTable(args[0])) {
    for (const Library& library : libraries) {
      std::cout << Run(library, row) << '\n';
    }
  }
  return 0;
}
