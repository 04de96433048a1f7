#pragma once

namespace libpath {

// USER32's FindWindowA: a top-level window of the class (and title, unless null); null for none.
using FindWindowFunction = void*(__stdcall*)(const char* className, const char* windowName);

// The class of the IDE's main window, as vendors' setup scripts look for it. Every later version
// of the IDE has it too.
inline constexpr const char* kIdeWindowClass = "TAppBuilder";

// What IsIdeRunning returns: 1 while a top-level window of the IDE's main window class exists,
// whatever its title, else 0. It asks through USER32, taken for the call and given back after:
// a console program, or a program without forms, has not loaded it. 0 where USER32 cannot be
// loaded at all: no window can be asked about then.
int IdeRunning();

// What IdeRunning takes from Windows (ide_running_windows.cpp; the tests bring their own):
// - a reference to USER32, which loads it where the process has not; null when it cannot;
void* TakeUser32();
// - its FindWindowA; null where it has none;
FindWindowFunction FindWindowIn(void* user32);
// - the reference given back, after which the loader may unload USER32 where TakeUser32 loaded
//   it.
void GiveBackUser32(void* user32);

}  // namespace libpath
