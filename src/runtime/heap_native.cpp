#include <cstdlib>

#include "runtime/heap.h"

namespace libpath {

// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): this is the heap.
void* AllocateBytes(std::size_t size) noexcept { return std::malloc(size); }

void FreeBytes(void* block) noexcept { std::free(block); }
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

}  // namespace libpath
