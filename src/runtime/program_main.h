#pragma once

namespace libpath {

// What the process runs once it has started, giving its exit code. The entry calls it and each
// program defines it.
int ProgramMain();

}  // namespace libpath
