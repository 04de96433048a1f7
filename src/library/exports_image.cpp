// The library's plain functions, exported undecorated (the build links with --kill-at) for every
// caller that can call a stdcall function in a DLL.
#define LIBPATH_API __declspec(dllexport)  // NOLINT(cppcoreguidelines-macro-usage)

#include "core/path_list_edit.h"
#include "library/ide_running_windows.h"
#include "library/libpath.h"
#include "library/library_call_image.h"

namespace {

// wchar_t is UTF-16 on Windows.
const char16_t* Utf16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }

}  // namespace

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

extern "C" int __stdcall InstallSearchPathIn(const char* key, const char* value,
                                             const char* directory, char* message,
                                             unsigned int messageSize) {
  return libpath::AnswerLibraryCall({key, value}, directory, libpath::PutDirectoryFirst, message,
                                    messageSize);
}

extern "C" int __stdcall RemoveFromSearchPathIn(const char* key, const char* value,
                                                const char* directory, char* message,
                                                unsigned int messageSize) {
  return libpath::AnswerLibraryCall({key, value}, directory, libpath::TakeDirectoryOut, message,
                                    messageSize);
}

extern "C" int __stdcall InstallSearchPathInW(const wchar_t* key, const wchar_t* value,
                                              const wchar_t* directory, wchar_t* message,
                                              unsigned int messageSize) {
  return libpath::AnswerWideLibraryCall(Utf16(key), Utf16(value), Utf16(directory),
                                        libpath::PutDirectoryFirst,
                                          reinterpret_cast<char16_t*>(message), messageSize);
}

extern "C" int __stdcall RemoveFromSearchPathInW(const wchar_t* key, const wchar_t* value,
                                                 const wchar_t* directory, wchar_t* message,
                                                 unsigned int messageSize) {
  return libpath::AnswerWideLibraryCall(Utf16(key), Utf16(value), Utf16(directory),
                                        libpath::TakeDirectoryOut,
                                          reinterpret_cast<char16_t*>(message), messageSize);
}

extern "C" int __stdcall IsIdeRunning() { return libpath::IdeRunningNow(); }
