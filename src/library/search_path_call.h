#pragma once

#include "core/path_list_edit.h"
#include "system/search_path_location.h"
#include "system/system_functions.h"

namespace libpath {

inline constexpr const char* kNoDirectoryMessage = "No directory was given: nothing was done.";
inline constexpr const char* kNoValueNameMessage =
    "No key or no value name was given: nothing was done.";
inline constexpr const char* kNeedsNtMessage =
    "The wide functions need Windows NT: nothing was done.";

// One call of a library function that edits a search path: applies `edit` for `directory` to
// the search path at `location` as the programs do, over the system's `functions`, and tells
// what happened in its code (LIBPATH_DONE and the others of libpath.h) and in the caller's
// `messageSize` bytes at `message`. The names and the directory come in the ANSI code page.
int CallSearchPathEdit(const SearchPathLocation& location, const char* directory,
                       DirectoryEdit edit, char* message, unsigned int messageSize,
                       SystemFunctions& functions);

// The same for a Unicode caller, all in UTF-16, the message's size counted in units: code 5
// where the system has no wide registry.
int CallWideSearchPathEdit(const char16_t* keyPath, const char16_t* valueName,
                           const char16_t* directory, DirectoryEdit edit, char16_t* message,
                           unsigned int messageSize, SystemFunctions& functions);

}  // namespace libpath
