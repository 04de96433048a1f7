#include "library/library_call_windows.h"

#include "library/search_path_call.h"

namespace libpath {

int CallLibrary(const char* directory, DirectoryEdit edit, char* message,
                unsigned int messageSize) {
  WindowsSystemAccess system;
  MessageBuffer buffer(message, messageSize, system.Access().codePage);
  return CallSearchPathEdit(directory, edit, buffer, system.Access());
}

}  // namespace libpath
