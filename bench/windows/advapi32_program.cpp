// Benchmark program: the empty program importing advapi32, the floor of any program that uses
// the registry. Closing no key does nothing, but keeps advapi32 in the import table.
#include <windows.h>

extern "C" [[noreturn]] void ProgramEntry() {
  RegCloseKey(nullptr);
  ExitProcess(0);
}
