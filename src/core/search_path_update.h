#pragma once

#include <string_view>

#include "common/code_page.h"
#include "core/search_path_edit.h"

namespace libpath {

// Puts `directory` first in the search path `oldValue`: an entry that names it (letters a to z in
// any case) moves to the front, and a directory not listed yet goes in front of the old value.
// Gives nothing when the directory already stands first, that is when the old value begins with
// it followed by ";" or by its end, else the new value to write. Fails only for lack of memory.
EditResult UpdateSearchPath(std::string_view oldValue, std::string_view directory,
                            const CodePage& codePage);

}  // namespace libpath
