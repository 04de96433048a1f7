#include <windows.h>

#include "installer/application.h"
#include "installer/process_services_windows.h"
#include "installer/search_path_lock_windows.h"
#include "store/registry_functions_windows.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  libpath::WindowsProcessServices process;
  libpath::WindowsRegistryFunctions registryFunctions;
  libpath::WindowsSearchPathLock lock;
  return libpath::RunApplication(process, registryFunctions, lock);
}
