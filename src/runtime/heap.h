#pragma once

#include <cstddef>

namespace libpath {

// The process's memory. Gives null when none is left, so that running out is reported like any
// other error instead of ending the process unseen.
void* AllocateBytes(std::size_t size) noexcept;
// Gives back a block that AllocateBytes gave; null does nothing.
void FreeBytes(void* block) noexcept;

}  // namespace libpath
