#include "library/library_call_image.h"

#include "library/search_path_call.h"

namespace libpath {

int AnswerLibraryCall(const char* directory, DirectoryEdit edit, char* message,
                      unsigned int messageSize) {
  WindowsSystem system;
  MessageBuffer buffer(message, messageSize, system.Access().codePage);
  return CallSearchPathEdit(directory, edit, buffer, system.Access());
}

}  // namespace libpath
