#include "library/ide_running.h"

namespace libpath {

int IdeRunning(FindWindowFunction findWindow) {
  return findWindow != nullptr && findWindow(kIdeWindowClass, nullptr) != nullptr ? 1 : 0;
}

}  // namespace libpath
