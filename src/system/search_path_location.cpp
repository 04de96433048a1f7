#include "system/search_path_location.h"

#include "common/ascii_case.h"

namespace libpath {
namespace {

// The name is `ascii` but for the case of the letters a to z.
bool IsNamed(const char* name, const char* ascii) {
  for (; *ascii != '\0'; ++name, ++ascii) {
    if (FoldedAsciiLetter(*name) != FoldedAsciiLetter(*ascii)) {
      return false;
    }
  }
  return *name == '\0';
}

}  // namespace

bool IsDelphi2SearchPath(const SearchPathLocation& location) {
  return IsNamed(location.keyPath, kLibraryKeyPath) &&
         IsNamed(location.valueName, kSearchPathValueName);
}

}  // namespace libpath
