#pragma once

#include <gtest/gtest.h>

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

// More tries than any call here needs: one that still fails has a fault that no memory mends.
inline constexpr std::size_t kMostAllocationsTried = 64;

// Makes memory run out at every allocation of a call in turn: `call()` runs with 0, 1, 2, ...
// blocks left, must give back every block it took, and `check(result, allocations)` tells from
// its result, with memory back, whether it failed for lack of memory (false: try again with one
// block more). The test fails where no try succeeds.
template <typename Call, typename Check>
void RunOutOfMemoryAtEveryAllocation(Call call, Check check) {
  for (std::size_t allocations = 0; allocations < kMostAllocationsTried; ++allocations) {
    const std::size_t blocksBefore = BlocksInUse();
    const auto result = [&] {
      const MemoryRunsOut memoryRunsOut(allocations);
      return call();
    }();
    EXPECT_EQ(BlocksInUse(), blocksBefore) << allocations << " allocations";
    if (check(result, allocations)) {
      return;
    }
  }
  ADD_FAILURE() << "the call never succeeds";
}

}  // namespace libpath::testing
