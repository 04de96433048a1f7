#pragma once

namespace libpath {

// USER32's FindWindowA: a top-level window of the class (and title, unless null); null for none.
using FindWindowFunction = void*(__stdcall*)(const char* className, const char* windowName);

// The class of the IDE's main window, as vendors' setup scripts look for it. Every later version
// of the IDE has it too.
inline constexpr const char* kIdeWindowClass = "TAppBuilder";

// What IsIdeRunning returns: 1 while a top-level window of the IDE's main window class exists,
// whatever its title, else 0. `findWindow` is null where the process has not loaded USER32 (no
// window can be asked after then), which gives 0.
int IdeRunning(FindWindowFunction findWindow);

}  // namespace libpath
