#pragma once

#include "system/ansi_names_mutex_lock.h"
#include "system/ansi_round_trip_registry.h"
#include "system/search_path_lock.h"
#include "system/system_access.h"
#include "system/system_functions.h"
#include "system/unit_bytes_registry.h"

namespace libpath {

// How each kind of call edits a search path: which registry, which lock and which encoding it
// takes, made from the system's functions. The images and the tests make their calls through
// these alone, so that the tests run what ships.

// The programs': the ANSI registry as it is, on every Windows. They edit the 2.0 value, whose
// names are ASCII, so the lock takes them as they are. Needs `ansiRegistry`.
class ProgramCallWiring {
 public:
  explicit ProgramCallWiring(SystemFunctions& functions)
      : lock_(functions.mutexes), access_{functions.ansiCodePage, *functions.ansiRegistry, lock_} {}

  [[nodiscard]] SystemAccess& Access() { return access_; }

 private:
  NamedMutexLock lock_;
  SystemAccess access_;
};

// The library's ANSI calls. On Windows 95, 98 and Me, which keep the ANSI bytes and have no wide
// registry, the ANSI registry as it is; on NT one that refuses to rewrite a value the code page
// cannot hold. The lock is the one a wide call on the same value takes. Needs `ansiRegistry` and
// `ansiConversion`.
class AnsiLibraryCallWiring {
 public:
  explicit AnsiLibraryCallWiring(SystemFunctions& functions)
      : registry_(*functions.ansiRegistry, functions.wideRegistry, *functions.ansiConversion),
        lock_(functions.mutexes, *functions.ansiConversion),
        access_{functions.ansiCodePage, registry_, lock_} {}

  [[nodiscard]] SystemAccess& Access() { return access_; }

 private:
  AnsiRoundTripRegistry registry_;
  AnsiNamesMutexLock lock_;
  SystemAccess access_;
};

// The library's wide calls on `value`, on NT alone: the wide registry, texts in unit bytes. Needs
// `wideRegistry`.
class WideLibraryCallWiring {
 public:
  WideLibraryCallWiring(SystemFunctions& functions, Utf16Location value)
      : registry_(*functions.wideRegistry, value),
        lock_(functions.mutexes),
        access_{Encoding::UnitBytes(), registry_, lock_} {}

  [[nodiscard]] SystemAccess& Access() { return access_; }

 private:
  UnitBytesRegistry registry_;
  NamedMutexLock lock_;
  SystemAccess access_;
};

}  // namespace libpath
