#pragma once

#include <string>
#include <string_view>

namespace libpath {

// The command word asks for an install when "INSTALL" stands anywhere in it, letters a to z in
// any case.
bool IsInstallCommand(std::string_view commandWord);

// Drops one trailing backslash from a directory longer than three characters, so that "C:\Lib\"
// becomes "C:\Lib" while a drive root such as "C:\" keeps its backslash.
std::string NormaliseDirectory(std::string_view directory);

}  // namespace libpath
