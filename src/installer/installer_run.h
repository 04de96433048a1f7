#pragma once

#include "common/code_page.h"
#include "installer/command_line.h"
#include "installer/search_path_lock.h"
#include "store/registry_functions.h"

namespace libpath {

inline constexpr const char* kLibraryKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kSearchPathValueName = "SearchPath";
// How long a run waits for another one to finish its update before it goes on regardless.
inline constexpr std::uint32_t kSearchPathLockTimeoutMs = 30000;

// One pass of the tool: test the arguments, then put the directory first in the IDE's library
// search path below the current user's root, holding `lock` from before the read until the key
// is closed. Gives the exit code of an ordinary end, 0, whether it acted or not; a failed read or
// write escapes as ERegistryException once the key is closed and the lock released.
int RunInstaller(const CommandLine& commandLine, const CodePage& codePage,
                 RegistryFunctions& registryFunctions, SearchPathLock& lock);

}  // namespace libpath
