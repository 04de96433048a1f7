#include "library/library_call_image.h"

#include "library/search_path_call.h"
#include "system/ansi_round_trip_registry.h"
#include "system/wide_registry.h"

namespace libpath {

int AnswerLibraryCall(const SearchPathLocation& location, const char* directory, DirectoryEdit edit,
                      char* message, unsigned int messageSize) {
  WindowsRegistryFunctions ansi;
  WindowsWideRegistryFunctions wide;
  WindowsAnsiConversion conversion;
  AnsiRoundTripRegistry registry(ansi, wide.Found() ? &wide : nullptr, conversion);
  WindowsMutexFunctions mutexFunctions;
  NamedMutexLock lock(mutexFunctions);
  SystemAccess system{WindowsAnsiCodePage(), registry, lock};
  MessageBuffer buffer(message, messageSize, system.codePage);
  return CallSearchPathEdit(location, directory, edit, buffer, system);
}

int AnswerWideLibraryCall(const char16_t* keyPath, const char16_t* valueName,
                          const char16_t* directory, DirectoryEdit edit, char16_t* message,
                          unsigned int messageSize) {
  WindowsWideRegistryFunctions wide;
  Utf16Registry registry(wide);
  WindowsMutexFunctions mutexFunctions;
  NamedMutexLock lock(mutexFunctions);
  // Bytes of UTF-16 have no lead bytes: every byte below 0x80 is a character of its own.
  SystemAccess system{CodePage::OfUtf16Bytes(), registry, lock};
  WideMessageBuffer buffer(message, messageSize);
  return CallWideSearchPathEdit(keyPath, valueName, directory, edit, buffer,
                                wide.Found() ? &system : nullptr);
}

}  // namespace libpath
