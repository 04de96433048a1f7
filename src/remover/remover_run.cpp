#include "remover/remover_run.h"

#include "core/search_path_edit.h"
#include "remover/search_path_removal.h"

namespace libpath {

int RunRemover(const CommandLine& commandLine, const CodePage& codePage,
               RegistryFunctions& registryFunctions, SearchPathLock& lock) {
  if (commandLine.ArgumentCount() < 1) {
    return 0;
  }
  EditSearchPath(commandLine.Argument(1), RemoveFromSearchPath, codePage, registryFunctions, lock);
  return 0;
}

}  // namespace libpath
