#include "library/search_path_call.h"

#include "core/search_path_transaction.h"
#include "library/libpath.h"

namespace libpath {

int CallSearchPathEdit(const char* directory, DirectoryEdit edit, MessageBuffer& message,
                       SystemAccess& system) {
  if (directory == nullptr || *directory == '\0') {
    message.Write({kNoDirectoryMessage});
    return LIBPATH_NO_DIRECTORY;
  }
  const Result<TransactionEnd> end = EditSearchPath(directory, edit, system);
  if (end.Failed()) {
    const ErrorMessage error = MessageOf(end.GetError());
    message.Write({error.before, error.argument, error.after, error.fullStop});
    return LIBPATH_ERROR;
  }
  if (end.Value() == TransactionEnd::NoLibraryKey) {
    message.Write({"The key HKEY_CURRENT_USER\\", kLibraryKeyPath,
                   " of the Delphi 2.0 IDE is missing or may not be written: nothing was done."});
    return LIBPATH_NO_IDE_KEY;
  }
  message.Write({});
  return LIBPATH_DONE;
}

}  // namespace libpath
