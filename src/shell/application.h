#pragma once

#include "common/code_page.h"
#include "common/error.h"
#include "core/command_line.h"
#include "core/search_path_lock.h"
#include "shell/process_services.h"
#include "store/registry_functions.h"

namespace libpath {

// What a program does with its command line: gives the error that ended it, or none.
using ProgramRun = MaybeError (*)(const CommandLine& commandLine, const CodePage& codePage,
                                  RegistryFunctions& registryFunctions, SearchPathLock& lock);

// The whole life of the process: one run of the program and, when an error ends it, the error
// report. Gives the exit code: 0 on an ordinary end, 1 once a report was dismissed, or once
// making the report failed in its turn.
int RunApplication(ProgramRun run, ProcessServices& process, RegistryFunctions& registryFunctions,
                   SearchPathLock& lock);

}  // namespace libpath
