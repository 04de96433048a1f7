#pragma once

#include "common/encoding.h"
#include "system/registry.h"
#include "system/search_path_lock.h"

namespace libpath {

// What an edit of the search path takes from the system: the encoding in which the registry's
// and the caller's texts come, the registry, and the lock that keeps other runs away.
struct SystemAccess {
  Encoding encoding;
  RegistryFunctions& registry;
  SearchPathLock& lock;
};

}  // namespace libpath
