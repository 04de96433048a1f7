#include "installer/install_arguments.h"

#include "common/ascii_case.h"

namespace libpath {

bool IsInstallCommand(std::string_view commandWord, const CodePage& codePage) {
  constexpr std::string_view kInstall = "INSTALL";
  const std::string upper = UpperCaseAscii(commandWord, codePage);
  for (std::size_t pos = 0; pos < upper.size(); pos += codePage.CharacterLength(upper, pos)) {
    if (upper.compare(pos, kInstall.size(), kInstall) == 0) {
      return true;
    }
  }
  return false;
}

std::string NormaliseDirectory(std::string_view directory, const CodePage& codePage) {
  constexpr std::size_t kDriveRootLength = 3;
  if (directory.size() > kDriveRootLength && directory.back() == '\\' &&
      codePage.EndsWithWholeCharacter(directory)) {
    directory.remove_suffix(1);
  }
  return std::string(directory);
}

}  // namespace libpath
