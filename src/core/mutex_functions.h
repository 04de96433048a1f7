#pragma once

#include <cstdint>

namespace libpath {

using MutexHandle = void*;

// The named-mutex calls the lock makes, one to one with the Win32 functions of the same purpose,
// so that the lock's logic runs against a test double as well as a real system.
class MutexFunctions {
 public:
  MutexFunctions() = default;
  virtual ~MutexFunctions() = default;
  MutexFunctions(const MutexFunctions&) = delete;
  MutexFunctions& operator=(const MutexFunctions&) = delete;
  MutexFunctions(MutexFunctions&&) = delete;
  MutexFunctions& operator=(MutexFunctions&&) = delete;

  // Opens the mutex of this name, making it where there is none yet, not owned; null when the
  // system refuses.
  virtual MutexHandle CreateNamed(const char* name) = 0;
  // Waits at most `timeoutMs` to own the mutex; true when it is now owned, also when its last
  // owner ended without giving it up.
  virtual bool Wait(MutexHandle mutex, std::uint32_t timeoutMs) = 0;
  virtual void Release(MutexHandle mutex) = 0;
  virtual void Close(MutexHandle mutex) = 0;
};

}  // namespace libpath
