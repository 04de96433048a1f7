#pragma once

#include "core/path_list_edit.h"

namespace libpath {

// One call of the library over the Win32 registry and lock: what InstallSearchPath and
// RemoveFromSearchPath do, and the NSIS plugin functions through them.
int CallLibrary(const char* directory, DirectoryEdit edit, char* message, unsigned int messageSize);

}  // namespace libpath
