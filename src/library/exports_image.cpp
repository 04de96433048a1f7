// The library's plain functions for the programs' search path, exported undecorated (the build
// links with --kill-at) for every caller that can call a stdcall function in a DLL.
#define LIBPATH_API __declspec(dllexport)  // NOLINT(cppcoreguidelines-macro-usage)

#include "core/path_list_edit.h"
#include "library/ide_running.h"
#include "library/libpath.h"
#include "library/library_call_image.h"

extern "C" int __stdcall InstallSearchPath(const char* directory, char* message,
                                           unsigned int messageSize) {
  return libpath::AnswerLibraryCall(libpath::kDelphi2SearchPath, directory,
                                    libpath::PutDirectoryFirst, message, messageSize);
}

extern "C" int __stdcall RemoveFromSearchPath(const char* directory, char* message,
                                              unsigned int messageSize) {
  return libpath::AnswerLibraryCall(libpath::kDelphi2SearchPath, directory,
                                    libpath::TakeDirectoryOut, message, messageSize);
}

extern "C" int __stdcall IsIdeRunning() { return libpath::IdeRunning(); }
