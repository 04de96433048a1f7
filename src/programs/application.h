#pragma once

#include "programs/process_services.h"
#include "programs/program_command.h"
#include "system/system_access.h"

namespace libpath {

// The whole life of the process: one run of the program's command and, when an error ends it,
// the error report. Gives the exit code: 0 on an ordinary end, 1 once a report was dismissed, or
// once making the report failed in its turn.
int RunApplication(const ProgramCommand& command, ProcessServices& process, SystemAccess& system);

// The same over the Win32 process and system (application_image.cpp).
int RunWindowsApplication(const ProgramCommand& command);

}  // namespace libpath
