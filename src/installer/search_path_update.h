#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace libpath {

// Puts `directory` first in the search path `oldValue`: an entry that names it (letters a to z in
// any case) moves to the front, and a directory not listed yet goes in front of the old value.
// Gives nothing when the directory already stands first, else the new value to write.
std::optional<std::string> UpdateSearchPath(std::string_view oldValue, std::string_view directory);

}  // namespace libpath
