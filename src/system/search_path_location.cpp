#include "system/search_path_location.h"

#include "common/ascii_case.h"

namespace libpath {

bool IsDelphi2SearchPath(const SearchPathLocation& location) {
  return EqualIgnoringAsciiCase(location.keyPath, kLibraryKeyPath, CodePage()) &&
         EqualIgnoringAsciiCase(location.valueName, kSearchPathValueName, CodePage());
}

}  // namespace libpath
