#pragma once

#include <string_view>

#include "common/code_page.h"
#include "core/search_path_edit.h"

namespace libpath {

// Takes `directory` out of the search path `oldValue`. Every entry that names it (letters a to z
// in any case) goes with one ";" beside it: the one after it, or before it for the last entry. A
// directory that holds ";" goes where the value begins with it followed by ";" or its end, which
// is where the installer puts it. Every other entry keeps its bytes and its order, empty ones and
// a final ";" included. Gives nothing when nothing matches, else the new value, which may be
// empty. Fails only for lack of memory.
EditResult RemoveFromSearchPath(std::string_view oldValue, std::string_view directory,
                                const CodePage& codePage);

}  // namespace libpath
