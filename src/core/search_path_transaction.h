#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "core/path_list_edit.h"
#include "system/system_access.h"

namespace libpath {

// The IDE's key below HKEY_CURRENT_USER, and its value that holds the library search path.
inline constexpr const char* kLibraryKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kSearchPathValueName = "SearchPath";
// How long a run waits for another one to finish its edit before it goes on regardless.
inline constexpr std::uint32_t kSearchPathLockTimeoutMs = 30000;

// How the transaction on the IDE's value ended when no error stopped it: done, whether it wrote or
// there was nothing to write, or not begun, since the IDE's key is missing or may not be written.
enum class TransactionEnd { Done, NoLibraryKey };

// Applies `edit` for the directory as given, normalised, to the IDE's library search path,
// holding the lock from before the read until the key is closed, and writes what it gives, if
// anything. A missing or locked key ends it, creating nothing. Gives the error of a failed read
// or write, or of running out of memory, once the key is closed and the lock released.
Result<TransactionEnd> EditSearchPath(std::string_view directoryArgument, DirectoryEdit edit,
                                      SystemAccess& system);

}  // namespace libpath
