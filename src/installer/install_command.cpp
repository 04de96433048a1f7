#include "installer/install_command.h"

#include "common/ascii_case.h"

namespace libpath {

bool IsInstallCommand(std::string_view commandWord, const CodePage& codePage) {
  constexpr std::string_view kInstall = "INSTALL";
  for (std::size_t pos = 0; pos + kInstall.size() <= commandWord.size();
       pos += codePage.CharacterLength(commandWord, pos)) {
    // A double-byte character never equals a letter, so a window that holds one fails here.
    if (EqualIgnoringAsciiCase(commandWord.substr(pos, kInstall.size()), kInstall, codePage)) {
      return true;
    }
  }
  return false;
}

}  // namespace libpath
