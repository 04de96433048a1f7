/* Puts a library folder first in the Delphi 2.0 library path of the user running it, through
   libpath.dll, as a setup program written in C does: install_library DIRECTORY. It loads the
   DLL from its own folder at run time, so no import library is needed, with any C compiler. */
#include <stdio.h>
#include <windows.h>

#include "libpath.h"

typedef int(__stdcall* LibpathFunction)(const char* directory, char* message,
                                        unsigned int messageSize);

int main(int argc, char** argv) {
  char message[256];
  HMODULE library;
  LibpathFunction install;
  int code;

  if (argc != 2) {
    fprintf(stderr, "usage: install_library DIRECTORY\n");
    return LIBPATH_NO_DIRECTORY;
  }
  library = LoadLibraryA("libpath.dll");
  if (library == NULL) {
    fprintf(stderr, "libpath.dll could not be loaded\n");
    return LIBPATH_ERROR;
  }
  install = (LibpathFunction)(void (*)(void))GetProcAddress(library, "InstallSearchPath");
  if (install == NULL) {
    FreeLibrary(library);
    fprintf(stderr, "libpath.dll has no InstallSearchPath\n");
    return LIBPATH_ERROR;
  }
  code = install(argv[1], message, sizeof message);
  if (code == LIBPATH_DONE) {
    printf("%s now stands first in the library path of Delphi 2.0.\n", argv[1]);
  } else {
    printf("%s\n", message);
  }
  FreeLibrary(library);
  return code;
}
