#include "core/names_directory.h"

#include "common/ascii_case.h"

namespace libpath {

bool NamesDirectory::operator()(std::string_view entry) const {
  return EqualIgnoringAsciiCase(entry, directory_, codePage_);
}

}  // namespace libpath
