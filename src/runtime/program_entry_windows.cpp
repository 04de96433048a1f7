// Where the process starts: no C or C++ run-time comes before it, so nothing is initialised that
// the programs do not set up themselves, and no global object may need a constructor.
#include <windows.h>

#include "runtime/program_main.h"

extern "C" [[noreturn]] void ProgramEntry() {
  ExitProcess(static_cast<UINT>(libpath::ProgramMain()));
}
