#include "library/ide_running_windows.h"

#include <windows.h>

#include "library/ide_running.h"

namespace libpath {

int IdeRunningNow() {
  // Looked up in the USER32 that the caller has loaded, never loaded here: the library imports
  // nothing of USER32, and a setup, which shows windows, has it loaded anyway. A process without
  // it has no window to ask about.
  HMODULE user32 = GetModuleHandleA("user32.dll");
  FindWindowFunction findWindow = nullptr;
  if (user32 != nullptr) {
    // Through void (*)(), the one function pointer type that converts to any other unwarned.
    findWindow = reinterpret_cast<FindWindowFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "FindWindowA")));
  }
  return IdeRunning(findWindow);
}

}  // namespace libpath
