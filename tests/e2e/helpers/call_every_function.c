/* Calls every function of the release's libpath.h, as a C program linked through the import library
   that dlltool makes from the release's libpath.def: a function that libpath.def lacks, or names
   with other bytes of arguments, fails the link. Each call is given what the function refuses
   without touching the registry, a null text, and its function and code are printed, one call a
   line. The In forms are called twice, without a key and without a directory, so that a code
   shows which argument the function read where. */
#include <stddef.h>
#include <stdio.h>

#include "libpath.h"

static void Print(const char* function, int code) { printf("%s %d\n", function, code); }

int main(void) {
  static const char kKey[] = "Software\\Borland\\Delphi\\3.0\\Library";
  static const char kValue[] = "Search Path";
  static const char kDirectory[] = "C:\\Lib";
  static const wchar_t kWideKey[] = L"Software\\Borland\\Delphi\\3.0\\Library";
  static const wchar_t kWideValue[] = L"Search Path";
  static const wchar_t kWideDirectory[] = L"C:\\Lib";

  Print("InstallSearchPath", InstallSearchPath(NULL, NULL, 0));
  Print("RemoveFromSearchPath", RemoveFromSearchPath(NULL, NULL, 0));
  Print("InstallSearchPathIn", InstallSearchPathIn(NULL, kValue, kDirectory, NULL, 0));
  Print("InstallSearchPathIn", InstallSearchPathIn(kKey, kValue, NULL, NULL, 0));
  Print("RemoveFromSearchPathIn", RemoveFromSearchPathIn(NULL, kValue, kDirectory, NULL, 0));
  Print("RemoveFromSearchPathIn", RemoveFromSearchPathIn(kKey, kValue, NULL, NULL, 0));
  Print("InstallSearchPathInW", InstallSearchPathInW(NULL, kWideValue, kWideDirectory, NULL, 0));
  Print("InstallSearchPathInW", InstallSearchPathInW(kWideKey, kWideValue, NULL, NULL, 0));
  Print("RemoveFromSearchPathInW",
        RemoveFromSearchPathInW(NULL, kWideValue, kWideDirectory, NULL, 0));
  Print("RemoveFromSearchPathInW", RemoveFromSearchPathInW(kWideKey, kWideValue, NULL, NULL, 0));
  Print("IsIdeRunning", IsIdeRunning());
  return 0;
}
