#include "installer/install_command.h"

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

}  // namespace libpath
