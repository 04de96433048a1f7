#pragma once

#include "core/path_list_edit.h"
#include "library/message_buffer.h"
#include "system/system_access.h"

namespace libpath {

inline constexpr const char* kNoDirectoryMessage = "No directory was given: nothing was done.";

// One call of InstallSearchPath or RemoveFromSearchPath: applies `edit` for `directory` as the
// programs do, and tells what happened in its code (LIBPATH_DONE and the others of libpath.h)
// and in `message`.
int CallSearchPathEdit(const char* directory, DirectoryEdit edit, MessageBuffer& message,
                       SystemAccess& system);

}  // namespace libpath
