#pragma once

#include <cstdint>

namespace libpath {

// Keeps other runs of the tool in the same user session away from the search path while one run
// reads, updates and writes it, so that no run's update is lost and no read sees the value grow.
class SearchPathLock {
 public:
  SearchPathLock() = default;
  virtual ~SearchPathLock() = default;
  SearchPathLock(const SearchPathLock&) = delete;
  SearchPathLock& operator=(const SearchPathLock&) = delete;
  SearchPathLock(SearchPathLock&&) = delete;
  SearchPathLock& operator=(SearchPathLock&&) = delete;

  // Waits at most `timeoutMs` for the lock; true when it is now held. A lock left behind by a run
  // that was killed counts as held.
  virtual bool Acquire(std::uint32_t timeoutMs) = 0;
  // Gives up a lock that Acquire gave.
  virtual void Release() noexcept = 0;
};

}  // namespace libpath
