#pragma once

#include <cstdint>

#include "system/ansi_conversion.h"
#include "system/search_path_lock.h"

namespace libpath {

// The lock of a value whose names come in the ANSI code page: the mutex of the same names in
// unit bytes, the form a Unicode caller's names take, so that ANSI and Unicode callers of one
// value take turns whatever its names hold. ASCII names are the same bytes in both, so every
// IDE's value keeps the mutex that earlier releases named.
class AnsiNamesMutexLock final : public SearchPathLock {
 public:
  AnsiNamesMutexLock(MutexFunctions& functions, AnsiConversion& conversion)
      : lock_(functions), conversion_(conversion) {}

  bool Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) override;
  void Release() noexcept override { lock_.Release(); }

 private:
  NamedMutexLock lock_;
  AnsiConversion& conversion_;
};

}  // namespace libpath
