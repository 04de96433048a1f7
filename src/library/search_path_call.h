#pragma once

#include "common/code_page.h"
#include "core/search_path_edit.h"
#include "core/search_path_lock.h"
#include "library/message_buffer.h"
#include "store/registry_functions.h"

namespace libpath {

// What a call of the library returns (libpath.h).
enum CallCode : int { kCallDone = 0, kCallError = 1, kCallNoLibraryKey = 2, kCallNoDirectory = 3 };

inline constexpr const char* kNoLibraryKeyMessage =
    "The key HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\2.0\\Library of the Delphi 2.0 IDE is "
    "missing or may not be written: nothing was done.";
inline constexpr const char* kNoDirectoryMessage = "No directory was given: nothing was done.";

// One call of InstallSearchPath or RemoveFromSearchPath: applies `edit` for `directory` as the
// programs do, and tells what happened in its code and in `message`.
int CallSearchPathEdit(const char* directory, DirectoryEdit edit, MessageBuffer& message,
                       const CodePage& codePage, RegistryFunctions& registryFunctions,
                       SearchPathLock& lock);

}  // namespace libpath
