// The heap of the unit tests: the C library's, unless a test makes it run out.
#include "runtime/failing_heap.h"

#include <cstdlib>
#include <optional>

#include "runtime/heap.h"

namespace libpath {
namespace {

// Blocks left before the heap runs out; none while no test limits it.
std::optional<std::size_t> allocationsLeft;
std::size_t blocksInUse = 0;

}  // namespace

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): this is the heap.
void* AllocateBytes(std::size_t size) noexcept {
  if (allocationsLeft) {
    if (*allocationsLeft == 0) {
      return nullptr;
    }
    --*allocationsLeft;
  }
  void* block = std::malloc(size);
  if (block != nullptr) {
    ++blocksInUse;
  }
  return block;
}

void FreeBytes(void* block) noexcept {
  if (block != nullptr) {
    --blocksInUse;
  }
  std::free(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace testing {

MemoryRunsOut::MemoryRunsOut(std::size_t allocations) { allocationsLeft = allocations; }

MemoryRunsOut::~MemoryRunsOut() { allocationsLeft.reset(); }

std::size_t BlocksInUse() { return blocksInUse; }

}  // namespace testing
}  // namespace libpath
