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

// A class with a virtual destructor refers to these from its virtual table, though the programs
// delete nothing through them; nothing is made with new.
// NOLINTBEGIN(cert-dcl54-cpp,misc-new-delete-overloads)
void operator delete(void* block) noexcept { libpath::FreeBytes(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { libpath::FreeBytes(block); }
// NOLINTEND(cert-dcl54-cpp,misc-new-delete-overloads)
