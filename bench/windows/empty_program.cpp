// Benchmark program: a Win32 program that does nothing, built as libpath.exe is (its own entry,
// no run-time, the same options): the floor of any run's time.
#include <windows.h>

extern "C" [[noreturn]] void ProgramEntry() { ExitProcess(0); }
