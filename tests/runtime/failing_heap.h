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

}  // namespace libpath::testing
