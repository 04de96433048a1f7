#include "core/stands_first.h"

#include "common/ascii_case.h"
#include "core/path_list.h"

namespace libpath {

bool StandsFirst(std::string_view value, std::string_view directory, const CodePage& codePage) {
  return value.size() >= directory.size() &&
         (value.size() == directory.size() || value[directory.size()] == kPathSeparator) &&
         EqualIgnoringAsciiCase(value.substr(0, directory.size()), directory, codePage);
}

}  // namespace libpath
