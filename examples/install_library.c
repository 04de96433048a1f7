/* Puts a library folder first in the Delphi 2.0 library path of the user
   running it, through libpath.dll, as a setup program written in C does:
   install_library DIRECTORY. It links against an import library made from the
   release's libpath.def; in the unpacked release's examples folder, with
   MinGW-w64:
     i686-w64-mingw32-dlltool --kill-at --input-def ../libpath.def
       --output-lib libpath.a
     i686-w64-mingw32-gcc -I.. -o install_library.exe install_library.c
       libpath.a
   and libpath.dll (Plugins/x86-ansi) beside the program when it runs. */
#include <stdio.h>

#include "libpath.h"

int main(int argc, char** argv) {
  char message[256];
  int code;

  if (argc != 2) {
    fprintf(stderr, "usage: install_library DIRECTORY\n");
    return LIBPATH_NO_DIRECTORY;
  }
  code = InstallSearchPath(argv[1], message, sizeof message);
  if (code == LIBPATH_DONE) {
    printf("%s now stands first in the library path of Delphi 2.0.\n",
           argv[1]);
  } else {
    printf("%s\n", message);
  }
  return code;
}
