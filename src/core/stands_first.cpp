#include "core/stands_first.h"

#include "core/names_directory.h"
#include "core/path_list.h"

namespace libpath {

bool StandsFirst(std::string_view value, std::string_view directory, const CodePage& codePage) {
  return value.size() >= directory.size() &&
         (value.size() == directory.size() || value[directory.size()] == kPathSeparator) &&
         NamesDirectory(directory, codePage)(value.substr(0, directory.size()));
}

}  // namespace libpath
