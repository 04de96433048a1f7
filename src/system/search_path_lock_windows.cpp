#include <windows.h>

#include "system/search_path_lock.h"

namespace libpath {

MutexHandle WindowsMutexFunctions::CreateNamed(const char* name) {
  return CreateMutexA(nullptr, FALSE, name);
}

bool WindowsMutexFunctions::Wait(MutexHandle mutex, std::uint32_t timeoutMs) {
  const DWORD waited = WaitForSingleObject(mutex, timeoutMs);
  return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void WindowsMutexFunctions::Release(MutexHandle mutex) { ReleaseMutex(mutex); }

void WindowsMutexFunctions::Close(MutexHandle mutex) { CloseHandle(mutex); }

}  // namespace libpath
