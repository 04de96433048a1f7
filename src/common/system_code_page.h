#pragma once

#include "common/code_page.h"

namespace libpath {

// The lead bytes of the ANSI code page that Windows runs with, in which the registry's and the
// callers' texts come.
CodePage SystemAnsiCodePage();

}  // namespace libpath
