#include "library/ide_running.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

// The process a case runs in: its references to USER32 (1 where it has loaded it), whether it
// can load it, the classes of the desktop's top-level windows, and what FindWindowA was asked.
struct Process {
  int references = 0;
  bool user32Loadable = true;
  bool hasFindWindow = true;
  std::vector<std::string> windows;
  std::vector<std::string> askedClasses;
  bool askedWithTitle = false;
  bool askedWhileUnloaded = false;
};

Process& TheProcess() {
  static Process process;
  return process;
}

// Where the stand-in's USER32 lives: any address will do but null.
int user32Module = 0;

void* __stdcall StandInFindWindow(const char* className, const char* windowName) {
  Process& process = TheProcess();
  process.askedClasses.emplace_back(className);
  process.askedWithTitle = process.askedWithTitle || windowName != nullptr;
  process.askedWhileUnloaded = process.askedWhileUnloaded || process.references == 0;
  for (std::string& open : process.windows) {
    if (open == className) {
      return &open;
    }
  }
  return nullptr;
}

}  // namespace

// The Windows side, as the process of the case has it: a reference counted as the loader
// counts them, the process's own load being one.
void* TakeUser32() {
  Process& process = TheProcess();
  if (process.references == 0 && !process.user32Loadable) {
    return nullptr;
  }
  ++process.references;
  return &user32Module;
}

FindWindowFunction FindWindowIn(void* user32) {
  EXPECT_EQ(user32, &user32Module);
  return TheProcess().hasFindWindow ? StandInFindWindow : nullptr;
}

void GiveBackUser32(void* user32) {
  EXPECT_EQ(user32, &user32Module);
  --TheProcess().references;
}

namespace {

TEST(IdeRunningTest, AsksForAWindowOfTheIdeMainWindowClassThroughUser32TakenForTheCall) {
  struct Case {
    const char* name;
    bool user32Loaded;
    bool user32Loadable;
    bool hasFindWindow;
    std::vector<std::string> windows;
    int expected;
  };
  // Every program made with the IDE has a window of class TApplication: that is no IDE.
  const std::vector<Case> cases = {
      {"NoWindow", true, true, true, {}, 0},
      {"OtherWindows", true, true, true, {"TApplication", "#32770"}, 0},
      {"IdeWindow", true, true, true, {"TAppBuilder"}, 1},
      {"IdeAndOtherWindows", true, true, true, {"TApplication", "TAppBuilder"}, 1},
      // A console program, or one without forms, has not loaded USER32: loaded for the call.
      {"NotLoadedWithIdeWindow", false, true, true, {"TAppBuilder"}, 1},
      {"NotLoadedWithoutIdeWindow", false, true, true, {"TApplication"}, 0},
      // No window can be asked about.
      {"NotLoadable", false, false, true, {"TAppBuilder"}, 0},
      {"NoFindWindow", true, true, false, {"TAppBuilder"}, 0},
  };
  for (const Case& each : cases) {
    const int references = each.user32Loaded ? 1 : 0;
    TheProcess() = {references, each.user32Loadable, each.hasFindWindow, each.windows, {}, false,
                    false};
    EXPECT_EQ(IdeRunning(), each.expected) << each.name;
    // Each reference taken is given back: the process holds as many as before the call.
    EXPECT_EQ(TheProcess().references, references) << each.name;
    const bool asks = each.user32Loadable && each.hasFindWindow;
    EXPECT_EQ(TheProcess().askedClasses,
              asks ? std::vector<std::string>{"TAppBuilder"} : std::vector<std::string>{})
        << each.name;
    EXPECT_FALSE(TheProcess().askedWithTitle) << "the IDE's title names its project: any counts";
    EXPECT_FALSE(TheProcess().askedWhileUnloaded) << each.name;
  }
}

}  // namespace
}  // namespace libpath
