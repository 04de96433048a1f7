#pragma once

#include "core/path_list_edit.h"

namespace libpath {

// The library's side of a call of InstallSearchPath or RemoveFromSearchPath, and of the NSIS plugin
// functions through them: answers it over Windows' own registry and lock.
int AnswerLibraryCall(const char* directory, DirectoryEdit edit, char* message,
                      unsigned int messageSize);

}  // namespace libpath
