#pragma once

#include <cstddef>

namespace libpath::testing {

// While it lives, the heap of the unit tests gives `allocations` more blocks, then none, as a
// process whose memory has run out.
class MemoryRunsOut {
 public:
  explicit MemoryRunsOut(std::size_t allocations);
  ~MemoryRunsOut();
  MemoryRunsOut(const MemoryRunsOut&) = delete;
  MemoryRunsOut& operator=(const MemoryRunsOut&) = delete;
  MemoryRunsOut(MemoryRunsOut&&) = delete;
  MemoryRunsOut& operator=(MemoryRunsOut&&) = delete;
};

// The blocks the heap has given and not yet been given back, so that a test sees none kept.
std::size_t BlocksInUse();

}  // namespace libpath::testing
