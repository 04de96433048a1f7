// USER32 for IsIdeRunning, taken at the call, never while the library loads (under the loader
// lock). The library imports nothing of USER32: a process that has not loaded it, such as a
// console program, would carry it, and what loading it sets up, from its start.
#include <windows.h>

#include "library/ide_running.h"

namespace libpath {

// A reference of its own even where the process has loaded USER32, so that another thread's
// GiveBackUser32 cannot unload it in the middle of the call.
void* TakeUser32() { return LoadLibraryA("user32.dll"); }

FindWindowFunction FindWindowIn(void* user32) {
  // Through void (*)(), the one function pointer type that converts to any other unwarned.
  return reinterpret_cast<FindWindowFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(user32), "FindWindowA")));
}

void GiveBackUser32(void* user32) { FreeLibrary(static_cast<HMODULE>(user32)); }

}  // namespace libpath
