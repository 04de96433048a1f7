#include "remover/remover_run.h"

#include "core/search_path_edit.h"
#include "core/search_path_removal.h"

namespace libpath {

MaybeError RunRemover(const CommandLine& commandLine, const CodePage& codePage,
                      RegistryFunctions& registryFunctions, SearchPathLock& lock) {
  if (commandLine.ArgumentCount() < 1) {
    return std::nullopt;
  }
  return ErrorOf(EditSearchPath(commandLine.Argument(1), RemoveFromSearchPath, codePage,
                                registryFunctions, lock));
}

}  // namespace libpath
