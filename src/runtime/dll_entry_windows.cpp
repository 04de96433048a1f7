// Where Windows enters the library when it loads and unloads it, and for every thread: there is
// nothing to set up, and nothing may be done here under the loader lock.
#include <windows.h>

extern "C" BOOL WINAPI DllEntry(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}
