#include <windows.h>

#include "runtime/heap.h"

namespace libpath {

void* AllocateBytes(std::size_t size) noexcept { return HeapAlloc(GetProcessHeap(), 0, size); }

void FreeBytes(void* block) noexcept {
  if (block != nullptr) {
    HeapFree(GetProcessHeap(), 0, block);
  }
}

}  // namespace libpath
