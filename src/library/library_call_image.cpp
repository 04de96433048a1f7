#include "library/library_call_image.h"

#include "library/search_path_call.h"
#include "system/system_functions.h"

namespace libpath {
namespace {

// Windows' own functions for an ANSI call of the library.
class WindowsAnsiCallFunctions {
 public:
  [[nodiscard]] SystemFunctions& Functions() { return functions_; }

 private:
  WindowsRegistryFunctions ansi_;
  WindowsWideRegistryFunctions wide_;
  WindowsAnsiConversion conversion_;
  WindowsMutexFunctions mutexes_;
  SystemFunctions functions_{mutexes_, &ansi_, WindowsAnsiCodePage(), &conversion_,
                             wide_.Found() ? &wide_ : nullptr};
};

// Those of a wide call: no ANSI one.
class WindowsWideCallFunctions {
 public:
  [[nodiscard]] SystemFunctions& Functions() { return functions_; }

 private:
  WindowsWideRegistryFunctions wide_;
  WindowsMutexFunctions mutexes_;
  SystemFunctions functions_{.mutexes = mutexes_, .wideRegistry = wide_.Found() ? &wide_ : nullptr};
};

}  // namespace

int AnswerLibraryCall(const SearchPathLocation& location, const char* directory, DirectoryEdit edit,
                      char* message, unsigned int messageSize) {
  WindowsAnsiCallFunctions windows;
  return CallSearchPathEdit(location, directory, edit, message, messageSize, windows.Functions());
}

int AnswerWideLibraryCall(const char16_t* keyPath, const char16_t* valueName,
                          const char16_t* directory, DirectoryEdit edit, char16_t* message,
                          unsigned int messageSize) {
  WindowsWideCallFunctions windows;
  return CallWideSearchPathEdit(keyPath, valueName, directory, edit, message, messageSize,
                                windows.Functions());
}

}  // namespace libpath
