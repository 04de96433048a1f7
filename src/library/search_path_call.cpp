#include "library/search_path_call.h"

#include "common/unit_bytes.h"
#include "core/search_path_transaction.h"
#include "library/libpath.h"
#include "library/message_buffer.h"
#include "system/call_wiring.h"

namespace libpath {
namespace {

bool IsMissing(const char* text) { return text == nullptr || *text == '\0'; }

// The text in unit bytes; a null pointer gives the empty text, which the checks refuse alike.
Result<Text> UnitBytesOf(const char16_t* units) {
  return units == nullptr ? Text() : UnitBytesOfUtf16(units);
}

// The edit and its code and message, in the encoding of `system`.
int EditAndTell(const SearchPathLocation& location, const char* directory, DirectoryEdit edit,
                MessageSink& message, SystemAccess& system) {
  const bool noValueName = IsMissing(location.keyPath) || IsMissing(location.valueName);
  if (noValueName || IsMissing(directory)) {
    message.Write({noValueName ? kNoValueNameMessage : kNoDirectoryMessage});
    return noValueName ? LIBPATH_NO_VALUE_NAME : LIBPATH_NO_DIRECTORY;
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

}  // namespace

int CallSearchPathEdit(const SearchPathLocation& location, const char* directory,
                       DirectoryEdit edit, char* message, unsigned int messageSize,
                       SystemFunctions& functions) {
  AnsiLibraryCallWiring wiring(functions);
  MessageBuffer buffer(message, messageSize, functions.ansiCodePage);
  return EditAndTell(location, directory, edit, buffer, wiring.Access());
}

int CallWideSearchPathEdit(const char16_t* keyPath, const char16_t* valueName,
                           const char16_t* directory, DirectoryEdit edit, char16_t* message,
                           unsigned int messageSize, SystemFunctions& functions) {
  WideMessageBuffer buffer(message, messageSize);
  if (functions.wideRegistry == nullptr) {
    buffer.Write({kNeedsNtMessage});
    return LIBPATH_NEEDS_NT;
  }
  // Each text is turned into unit bytes once: the registry takes the names as given, and only the
  // message is turned back.
  const Result<Text> key = UnitBytesOf(keyPath);
  const Result<Text> value = UnitBytesOf(valueName);
  const Result<Text> directoryBytes = UnitBytesOf(directory);
  if (key.Failed() || value.Failed() || directoryBytes.Failed()) {
    buffer.Write({kOutOfMemoryMessage});
    return LIBPATH_ERROR;
  }
  WideLibraryCallWiring wiring(functions, {keyPath, valueName});
  return EditAndTell({key.Value().CString(), value.Value().CString()},
                     directoryBytes.Value().CString(), edit, buffer, wiring.Access());
}

}  // namespace libpath
