#pragma once

#include <cstdint>

#include "common/interface.h"
#include "system/search_path_location.h"

namespace libpath {

// Keeps other runs of the tool in the same user session away from a search path while one run
// reads, updates and writes it, so that no run's update is lost and no read sees the value grow.
// Runs on other search paths do not wait for it.
class SearchPathLock : public Interface {
 public:
  // Waits at most `timeoutMs` for the lock on the search path at `location`; true when it is now
  // held. A lock left behind by a run that was killed counts as held.
  virtual bool Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) = 0;
  // Gives up a lock that Acquire gave.
  virtual void Release() noexcept = 0;
};

using MutexHandle = void*;

// The named-mutex calls the lock makes, one to one with the Win32 functions of the same purpose,
// so that the lock's logic runs against a test double as well as a real system.
class MutexFunctions : public Interface {
 public:
  // Opens the mutex of this name, making it where there is none yet, not owned; null when the
  // system refuses.
  virtual MutexHandle CreateNamed(const char* name) = 0;
  // Waits at most `timeoutMs` to own the mutex; true when it is now owned, also when its last
  // owner ended without giving it up.
  virtual bool Wait(MutexHandle mutex, std::uint32_t timeoutMs) = 0;
  virtual void Release(MutexHandle mutex) = 0;
  virtual void Close(MutexHandle mutex) = 0;
};

// kernel32's named mutexes, in their ANSI forms (search_path_lock_windows.cpp).
class WindowsMutexFunctions final : public MutexFunctions {
 public:
  MutexHandle CreateNamed(const char* name) override;
  bool Wait(MutexHandle mutex, std::uint32_t timeoutMs) override;
  void Release(MutexHandle mutex) override;
  void Close(MutexHandle mutex) override;
};

// The search path lock as a named mutex of the user's session (search_path_mutex_name.h).
class NamedMutexLock final : public SearchPathLock {
 public:
  explicit NamedMutexLock(MutexFunctions& functions) : functions_(functions) {}
  ~NamedMutexLock();
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;
  NamedMutexLock(NamedMutexLock&&) = delete;
  NamedMutexLock& operator=(NamedMutexLock&&) = delete;

  bool Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) override;
  void Release() noexcept override;

 private:
  MutexFunctions& functions_;
  MutexHandle mutex_ = nullptr;
};

}  // namespace libpath
