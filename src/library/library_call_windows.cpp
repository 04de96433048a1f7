#include "library/library_call_windows.h"

#include "common/system_code_page.h"
#include "core/mutex_functions_windows.h"
#include "core/named_mutex_lock.h"
#include "library/search_path_call.h"
#include "store/registry_functions_windows.h"

namespace libpath {

int CallLibrary(const char* directory, DirectoryEdit edit, char* message,
                unsigned int messageSize) {
  const CodePage codePage = SystemAnsiCodePage();
  MessageBuffer buffer(message, messageSize, codePage);
  WindowsRegistryFunctions registryFunctions;
  WindowsMutexFunctions mutexFunctions;
  NamedMutexLock lock(mutexFunctions);
  return CallSearchPathEdit(directory, edit, buffer, codePage, registryFunctions, lock);
}

}  // namespace libpath
