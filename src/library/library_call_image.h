#pragma once

#include "core/path_list_edit.h"
#include "system/search_path_location.h"

namespace libpath {

// The library's side of a call of an ANSI function that edits a search path, and of the ANSI
// NSIS plugin functions through them: answers it over Windows' own registry and lock. Where
// Windows keeps the value as UTF-16, a value that the ANSI code page cannot hold is not written.
int AnswerLibraryCall(const SearchPathLocation& location, const char* directory,
                      DirectoryEdit edit, char* message, unsigned int messageSize);

// The same for a Unicode caller, all in UTF-16: the wide functions, and the Unicode NSIS plugin
// functions.
int AnswerWideLibraryCall(const char16_t* keyPath, const char16_t* valueName,
                          const char16_t* directory, DirectoryEdit edit, char16_t* message,
                          unsigned int messageSize);

}  // namespace libpath
