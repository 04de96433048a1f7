#pragma once

#include <cstdint>

#include "common/text.h"
#include "system/ansi_conversion.h"
#include "system/search_path_lock.h"

namespace libpath {

// The lock of a value whose names come in the ANSI code page: the lock of the same names in
// CESU-8, so that an ANSI and a Unicode caller of one value share it whatever its names hold.
// ASCII names are the same in both and are not turned.
class AnsiNamedLock final : public SearchPathLock {
 public:
  AnsiNamedLock(SearchPathLock& lock, AnsiConversion& conversion)
      : lock_(lock), conversion_(conversion) {}

  bool Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) override;
  void Release() noexcept override { lock_.Release(); }

 private:
  // The name in CESU-8, owned by `cesu8` where it had to be turned; as given where memory ran
  // out, which only makes the lock another value's.
  const char* InCesu8(const char* name, Text& cesu8);

  SearchPathLock& lock_;
  AnsiConversion& conversion_;
};

}  // namespace libpath
