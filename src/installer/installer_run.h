#pragma once

#include "installer/command_line.h"
#include "store/registry_functions.h"

namespace libpath {

inline constexpr const char* kLibraryKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kSearchPathValueName = "SearchPath";

// One pass of the tool: test the arguments, then put the directory first in the IDE's library
// search path below the current user's root. Gives the exit code of an ordinary end, 0, whether
// it acted or not; a failed read or write escapes as ERegistryException once the key is closed.
int RunInstaller(const CommandLine& commandLine, RegistryFunctions& registryFunctions);

}  // namespace libpath
