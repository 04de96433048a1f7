#pragma once

#include "common/code_page.h"
#include "common/error.h"
#include "core/command_line.h"
#include "core/search_path_lock.h"
#include "store/registry_functions.h"

namespace libpath {

// One pass of libpath.exe: test the arguments, then put the directory first in the IDE's library
// search path. Gives the error that ended it, once the key is closed and the lock released, or
// none, whether it acted or not.
MaybeError RunInstaller(const CommandLine& commandLine, const CodePage& codePage,
                        RegistryFunctions& registryFunctions, SearchPathLock& lock);

}  // namespace libpath
