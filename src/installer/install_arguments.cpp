#include "installer/install_arguments.h"

#include "common/ascii_case.h"

namespace libpath {

bool IsInstallCommand(std::string_view commandWord) {
  return UpperCaseAscii(commandWord).find("INSTALL") != std::string::npos;
}

std::string NormaliseDirectory(std::string_view directory) {
  constexpr std::size_t kDriveRootLength = 3;
  if (directory.size() > kDriveRootLength && directory.back() == '\\') {
    directory.remove_suffix(1);
  }
  return std::string(directory);
}

}  // namespace libpath
