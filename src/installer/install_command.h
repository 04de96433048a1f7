#pragma once

#include <string_view>

#include "common/code_page.h"

namespace libpath {

// The command word asks for an install when "INSTALL" stands anywhere in it, letters a to z in
// any case, starting at a character of its own (not inside a double-byte character).
bool IsInstallCommand(std::string_view commandWord, const CodePage& codePage);

}  // namespace libpath
