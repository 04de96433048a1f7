#include "installer/installer_run.h"

#include "core/search_path_edit.h"
#include "core/search_path_update.h"
#include "installer/install_command.h"

namespace libpath {

MaybeError RunInstaller(const CommandLine& commandLine, const CodePage& codePage,
                        RegistryFunctions& registryFunctions, SearchPathLock& lock) {
  if (commandLine.ArgumentCount() < 2 || !IsInstallCommand(commandLine.Argument(1), codePage)) {
    return std::nullopt;
  }
  return ErrorOf(
      EditSearchPath(commandLine.Argument(2), UpdateSearchPath, codePage, registryFunctions, lock));
}

}  // namespace libpath
