#pragma once

#include "common/code_page.h"
#include "common/error.h"
#include "core/command_line.h"
#include "core/search_path_lock.h"
#include "store/registry_functions.h"

namespace libpath {

// One pass of libpath-remove.exe: take the directory, its one argument, out of the IDE's library
// search path. Without an argument it does nothing. Gives the error that ended it, once the key is
// closed and the lock released, or none.
MaybeError RunRemover(const CommandLine& commandLine, const CodePage& codePage,
                      RegistryFunctions& registryFunctions, SearchPathLock& lock);

}  // namespace libpath
