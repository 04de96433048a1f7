#include "core/directory_argument.h"

namespace libpath {

std::string_view NormaliseDirectory(std::string_view directory, const CodePage& codePage) {
  constexpr std::size_t kDriveRootLength = 3;
  if (directory.size() > kDriveRootLength && directory.back() == '\\' &&
      codePage.EndsWithWholeCharacter(directory)) {
    directory.remove_suffix(1);
  }
  return directory;
}

}  // namespace libpath
