#pragma once

#include "programs/process_services.h"
#include "programs/program_command.h"
#include "system/system_functions.h"

namespace libpath {

// The whole life of the process: one run of the program's command and, when an error ends it,
// the error report. Gives the exit code: 0 on an ordinary end, 1 once a report was dismissed, or
// once making the report failed in its turn.
int RunApplication(const ProgramCommand& command, ProcessServices& process,
                   SystemFunctions& functions);

// The same over Windows' own process and functions (application_image.cpp).
int RunWindowsApplication(const ProgramCommand& command);

}  // namespace libpath
