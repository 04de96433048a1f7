#pragma once

#include <string>
#include <utility>
#include <vector>

#include "library/search_path_call.h"

namespace libpath::testing {

// The library's ANSI call as it ships, over `functions`: its code, and the message it left in
// 256 bytes.
inline std::pair<int, std::string> CallLibrary(SystemFunctions& functions,
                                               const SearchPathLocation& location,
                                               const char* directory, DirectoryEdit edit) {
  std::vector<char> memory(256, '#');
  const int code = CallSearchPathEdit(location, directory, edit, memory.data(),
                                      static_cast<unsigned int>(memory.size()), functions);
  return {code, memory.data()};
}

// The wide call likewise, the message in 256 units.
inline std::pair<int, std::u16string> CallLibraryWide(SystemFunctions& functions,
                                                      const char16_t* keyPath,
                                                      const char16_t* valueName,
                                                      const char16_t* directory,
                                                      DirectoryEdit edit) {
  std::vector<char16_t> memory(256, u'#');
  const int code = CallWideSearchPathEdit(keyPath, valueName, directory, edit, memory.data(),
                                          static_cast<unsigned int>(memory.size()), functions);
  return {code, memory.data()};
}

}  // namespace libpath::testing
