#pragma once

#include <string_view>

#include "common/code_page.h"

namespace libpath {

// True when the search path `value` begins with `directory` (letters a to z in any case) followed
// by ";" or by its end: where the installer puts a directory. Also true for a directory that holds
// ";" and so spans several entries, which no single entry can name.
bool StandsFirst(std::string_view value, std::string_view directory, const CodePage& codePage);

}  // namespace libpath
