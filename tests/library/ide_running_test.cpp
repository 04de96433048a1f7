#include "library/ide_running.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

// The classes of the top-level windows open while a case runs, and what FindWindowA was asked.
struct Desktop {
  std::vector<std::string> windows;
  std::vector<std::string> askedClasses;
  bool askedWithTitle = false;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

void* __stdcall StandInFindWindow(const char* className, const char* windowName) {
  Desktop& desktop = TheDesktop();
  desktop.askedClasses.emplace_back(className);
  desktop.askedWithTitle = desktop.askedWithTitle || windowName != nullptr;
  for (std::string& open : desktop.windows) {
    if (open == className) {
      return &open;
    }
  }
  return nullptr;
}

TEST(IdeRunningTest, OneWhileAWindowOfTheIdeMainWindowClassIsOpen) {
  struct Case {
    std::vector<std::string> windows;
    int expected;
  };
  // Every program made with the IDE has a window of class TApplication: that is no IDE.
  const std::vector<Case> cases = {
      {{}, 0},
      {{"TApplication", "#32770"}, 0},
      {{"TAppBuilder"}, 1},
      {{"TApplication", "TAppBuilder"}, 1},
  };
  for (const Case& each : cases) {
    TheDesktop() = {each.windows, {}, false};
    EXPECT_EQ(IdeRunning(StandInFindWindow), each.expected) << each.windows.size() << " windows";
    EXPECT_EQ(TheDesktop().askedClasses, std::vector<std::string>{"TAppBuilder"});
    EXPECT_FALSE(TheDesktop().askedWithTitle) << "the IDE's title names its project: any counts";
  }
}

TEST(IdeRunningTest, ZeroWhereTheProcessHasNotLoadedUser32) { EXPECT_EQ(IdeRunning(nullptr), 0); }

}  // namespace
}  // namespace libpath
