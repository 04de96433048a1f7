#include "library/search_path_call.h"

namespace libpath {

int CallSearchPathEdit(const char* directory, DirectoryEdit edit, MessageBuffer& message,
                       const CodePage& codePage, RegistryFunctions& registryFunctions,
                       SearchPathLock& lock) {
  if (directory == nullptr || *directory == '\0') {
    message.Write({kNoDirectoryMessage});
    return kCallNoDirectory;
  }
  const Result<EditEnd> end = EditSearchPath(directory, edit, codePage, registryFunctions, lock);
  if (end.Failed()) {
    const ErrorMessage error = MessageOf(end.GetError());
    message.Write({error.before, error.argument, error.after, error.fullStop});
    return kCallError;
  }
  if (end.Value() == EditEnd::NoLibraryKey) {
    message.Write({kNoLibraryKeyMessage});
    return kCallNoLibraryKey;
  }
  message.Write({});
  return kCallDone;
}

}  // namespace libpath
