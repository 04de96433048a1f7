#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"
#include "system/ansi_to_utf16.h"
#include "system/registry.h"
#include "system/wide_registry.h"

namespace libpath {

// The ANSI registry of a caller on a system that keeps values as UTF-16 (Windows NT): a text
// value is read through the ANSI code page, which turns a character it lacks into "?" or a
// look-alike. Each read of a text value compares it with the value's own UTF-16 text, and a write
// after a read that did not come back exactly is refused with kRegistryNotAnsi, so that such a
// value is never rewritten with its characters lost. Without wide functions (Windows 95, 98 and
// Me keep the ANSI bytes themselves) it is the ANSI registry as it is.
class AnsiRoundTripRegistry final : public RegistryFunctions {
 public:
  AnsiRoundTripRegistry(RegistryFunctions& ansi, WideRegistryFunctions* wide, AnsiToUtf16& toUtf16)
      : ansi_(ansi), wide_(wide), toUtf16_(toUtf16) {}

  RegistryResult OpenUserKey(const char* path, KeyHandle& key) override {
    return ansi_.OpenUserKey(path, key);
  }
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override { ansi_.CloseKey(key); }

 private:
  // True when the text read as `ansi` is the value's UTF-16 text up to its first NUL.
  bool ComesBackWhole(KeyHandle key, const char* name, std::string_view ansi);

  RegistryFunctions& ansi_;
  WideRegistryFunctions* wide_;
  AnsiToUtf16& toUtf16_;
  bool lastReadLost_ = false;
};

}  // namespace libpath
