#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "core/path_list_edit.h"
#include "system/search_path_location.h"
#include "system/system_access.h"

namespace libpath {

// How long a run waits for another one to finish its edit before it goes on regardless.
inline constexpr std::uint32_t kSearchPathLockTimeoutMs = 30000;

// How the transaction on a search path ended when no error stopped it: done, whether it wrote or
// there was nothing to write, or not begun, since the IDE's key is missing or may not be written.
enum class TransactionEnd { Done, NoLibraryKey };

// Applies `edit` for the directory as given, normalised, to the search path at `location`,
// holding its lock from before the read until the key is closed, and writes what it gives, if
// anything. A missing or locked key ends it, creating nothing. Gives the error of a failed read
// or write, or of running out of memory, once the key is closed and the lock released.
Result<TransactionEnd> EditSearchPath(const SearchPathLocation& location,
                                      std::string_view directoryArgument, DirectoryEdit edit,
                                      SystemAccess& system);

}  // namespace libpath
