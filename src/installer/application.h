#pragma once

#include "installer/process_services.h"
#include "installer/search_path_lock.h"
#include "store/registry_functions.h"

namespace libpath {

// The whole life of the process: one run of the installer and, when an error escapes it, the
// error report. Gives the exit code: 0 on every ordinary end, 1 once a report was dismissed, or
// once showing the report failed in its turn.
int RunApplication(ProcessServices& process, RegistryFunctions& registryFunctions,
                   SearchPathLock& lock);

}  // namespace libpath
