#pragma once

#include "core/path_list_edit.h"
#include "library/message_buffer.h"
#include "system/search_path_location.h"
#include "system/system_access.h"

namespace libpath {

inline constexpr const char* kNoDirectoryMessage = "No directory was given: nothing was done.";
inline constexpr const char* kNoValueNameMessage =
    "No key or no value name was given: nothing was done.";
inline constexpr const char* kNeedsNtMessage =
    "The wide functions need Windows NT 4.0 or later: nothing was done.";

// One call of a library function that edits a search path: applies `edit` for `directory` to
// the search path at `location` as the programs do, and tells what happened in its code
// (LIBPATH_DONE and the others of libpath.h) and in `message`. The names and the directory come
// in the encoding of `system`'s registry.
int CallSearchPathEdit(const SearchPathLocation& location, const char* directory,
                       DirectoryEdit edit, MessageSink& message, SystemAccess& system);

// The same for a Unicode caller, whose texts are turned into bytes of UTF-16
// (common/utf16_bytes.h) for a `system` over the wide registry; null for `system` where Windows
// has no wide registry functions.
int CallWideSearchPathEdit(const char16_t* keyPath, const char16_t* valueName,
                           const char16_t* directory, DirectoryEdit edit,
                           WideMessageBuffer& message, SystemAccess* system);

}  // namespace libpath
