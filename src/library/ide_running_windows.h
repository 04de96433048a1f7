#pragma once

namespace libpath {

// IsIdeRunning over Win32: what IdeRunning answers with the FindWindowA of the USER32 that the
// calling process has loaded, for the plain export and the NSIS plugin function alike.
int IdeRunningNow();

}  // namespace libpath
