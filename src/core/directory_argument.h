#pragma once

#include <string_view>

#include "common/code_page.h"

namespace libpath {

// Drops one trailing backslash from a directory longer than three characters, so that "C:\Lib\"
// becomes "C:\Lib" while a drive root such as "C:\" keeps its backslash. A last byte that is the
// second half of a double-byte character is no backslash. Gives a part of `directory`.
std::string_view NormaliseDirectory(std::string_view directory, const CodePage& codePage);

}  // namespace libpath
