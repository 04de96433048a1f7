#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"
#include "system/ansi_conversion.h"
#include "system/registry.h"
#include "system/wide_registry.h"

namespace libpath {

// The ANSI registry of a caller on a system that keeps values as UTF-16 (Windows NT). A value is
// read once, as UTF-16, and its text handed over in the ANSI code page as the ANSI functions
// would, which turns a character it lacks into "?" or a look-alike. A write after a read whose
// text does not come back exactly from the code page is refused with kRegistryNotAnsi, so that
// such a value is never rewritten with its characters lost. Without wide functions (Windows 95,
// 98 and Me keep the ANSI bytes themselves) it is the ANSI registry as it is.
class AnsiRoundTripRegistry final : public RegistryFunctions {
 public:
  AnsiRoundTripRegistry(RegistryFunctions& ansi, WideRegistryFunctions* wide,
                        AnsiConversion& conversion)
      : ansi_(ansi), wide_(wide), conversion_(conversion) {}

  RegistryResult OpenUserKey(const char* path, KeyHandle& key) override {
    return ansi_.OpenUserKey(path, key);
  }
  // With wide functions, a size query reads the value, and a data query hands over what the size
  // query just before it read, as UserRegistryKey asks, so that the value cannot change between
  // them. A text is handed over up to its first NUL, all that UserRegistryKey takes of it.
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  // What was read from the key goes with it.
  void CloseKey(KeyHandle key) override;

 private:
  RegistryResult ReadValue(KeyHandle key, const char* name, std::uint32_t& size);

  RegistryFunctions& ansi_;
  WideRegistryFunctions* wide_;
  AnsiConversion& conversion_;
  // The type of the value last read, and its text's units up to the first NUL; empty for any
  // other type.
  std::uint32_t type_ = 0;
  WideText read_;
  // True when the text last handed over does not come back from the code page as those units.
  bool lastReadLost_ = false;
};

}  // namespace libpath
