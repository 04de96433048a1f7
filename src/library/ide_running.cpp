#include "library/ide_running.h"

namespace libpath {

int IdeRunning() {
  void* const user32 = TakeUser32();
  if (user32 == nullptr) {
    return 0;
  }
  const FindWindowFunction findWindow = FindWindowIn(user32);
  const int running =
      findWindow != nullptr && findWindow(kIdeWindowClass, nullptr) != nullptr ? 1 : 0;
  GiveBackUser32(user32);
  return running;
}

}  // namespace libpath
