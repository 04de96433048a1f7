#include "library/search_path_call.h"

#include <string_view>

#include "common/utf16_bytes.h"
#include "core/search_path_transaction.h"
#include "library/libpath.h"

namespace libpath {
namespace {

bool IsMissing(const char* text) { return text == nullptr || *text == '\0'; }

// The text as bytes; a null pointer gives the empty text, which the checks refuse alike.
Result<Text> BytesOf(const char16_t* units) {
  return units == nullptr ? Text() : BytesOfUtf16(units);
}

}  // namespace

int CallSearchPathEdit(const SearchPathLocation& location, const char* directory,
                       DirectoryEdit edit, MessageSink& message, SystemAccess& system) {
  if (IsMissing(location.keyPath) || IsMissing(location.valueName)) {
    message.Write({kNoValueNameMessage});
    return LIBPATH_NO_VALUE_NAME;
  }
  if (IsMissing(directory)) {
    message.Write({kNoDirectoryMessage});
    return LIBPATH_NO_DIRECTORY;
  }
  const Result<TransactionEnd> end = EditSearchPath(location, directory, edit, system);
  if (end.Failed()) {
    const ErrorMessage error = MessageOf(end.GetError());
    message.Write({error.before, error.argument, error.after, error.fullStop});
    return LIBPATH_ERROR;
  }
  if (end.Value() == TransactionEnd::NoLibraryKey) {
    message.Write({"The key HKEY_CURRENT_USER\\", location.keyPath,
                   IsDelphi2SearchPath(location) ? " of the Delphi 2.0 IDE" : "",
                   " is missing or may not be written: nothing was done."});
    return LIBPATH_NO_IDE_KEY;
  }
  message.Write({});
  return LIBPATH_DONE;
}

int CallWideSearchPathEdit(const char16_t* keyPath, const char16_t* valueName,
                           const char16_t* directory, DirectoryEdit edit,
                           WideMessageBuffer& message, SystemAccess* system) {
  if (system == nullptr) {
    message.Write({kNeedsNtMessage});
    return LIBPATH_NEEDS_NT;
  }
  const Result<Text> key = BytesOf(keyPath);
  const Result<Text> value = BytesOf(valueName);
  const Result<Text> directoryBytes = BytesOf(directory);
  if (key.Failed() || value.Failed() || directoryBytes.Failed()) {
    message.Write({kOutOfMemoryMessage});
    return LIBPATH_ERROR;
  }
  return CallSearchPathEdit({key.Value().CString(), value.Value().CString()},
                            directoryBytes.Value().CString(), edit, message, *system);
}

}  // namespace libpath
