/* libpath.dll: puts a library directory first in the Delphi 2.0 IDE's library
   search path of the current user, or in that of a later IDE version, or
   takes it out again, inside the calling process, and tells whether the IDE
   is running. Nothing is shown, the process is never ended, and no state is
   kept between calls. */
#ifndef LIBPATH_H
#define LIBPATH_H

/* NOLINTBEGIN(cppcoreguidelines-macro-usage): a C header's constants. */
#ifdef __cplusplus
extern "C" {
#else
#include <stddef.h> /* wchar_t */
#endif

/* The library itself defines it to export the functions. */
#ifndef LIBPATH_API
#define LIBPATH_API
#endif

/* Wrapped by hand within 78 columns, for Notepad without word wrap:
   clang-format would join these lines up to 100. */
/* clang-format off */
/* What a call returns. The message is empty for LIBPATH_DONE and one line
   otherwise. */
#define LIBPATH_DONE 0          /* the directory stands first, or is gone, as
                                   asked */
#define LIBPATH_ERROR 1         /* the value could not be read or written, or
                                   memory ran out */
#define LIBPATH_NO_IDE_KEY 2    /* the IDE's key is missing or may not be
                                   written; nothing done */
#define LIBPATH_NO_DIRECTORY 3  /* the directory is null or empty; nothing
                                   done */
#define LIBPATH_NO_VALUE_NAME 4 /* the key or the value name is null or empty;
                                   nothing done */
#define LIBPATH_NEEDS_NT 5      /* a wide function on Windows 95, 98 or Me;
                                   nothing done */

/* The directory is taken as libpath.exe takes it once its command line is
   split (no quotes), in the ANSI code page. The message receives at most
   messageSize bytes, NUL included, cut at a whole character; it may be null
   when messageSize is 0. */
LIBPATH_API int __stdcall InstallSearchPath(const char* directory,
                                            char* message,
                                            unsigned int messageSize);
LIBPATH_API int __stdcall RemoveFromSearchPath(const char* directory,
                                               char* message,
                                               unsigned int messageSize);

/* The same edits on the value `value` of the key `key` below
   HKEY_CURRENT_USER, such as "Software\\Borland\\Delphi\\3.0\\Library" and
   "Search Path": the key, the value name and the directory in the ANSI code
   page. Where Windows keeps the value as Unicode text (NT, 2000 and later), a
   value whose text does not come back exactly through the ANSI code page is
   not written: code LIBPATH_ERROR, and the value stays as it was. */
LIBPATH_API int __stdcall InstallSearchPathIn(const char* key,
                                              const char* value,
                                              const char* directory,
                                              char* message,
                                              unsigned int messageSize);
LIBPATH_API int __stdcall RemoveFromSearchPathIn(const char* key,
                                                 const char* value,
                                                 const char* directory,
                                                 char* message,
                                                 unsigned int messageSize);

/* The same in UTF-16, for Unicode callers: any text is edited without loss.
   The message is wide too, so that it quotes the key and the value name
   exactly as given; it receives at most messageSize wide characters, NUL
   included, cut before a character that does not fit whole. Windows NT 4.0
   and later only: Windows 95, 98 and Me get LIBPATH_NEEDS_NT. */
LIBPATH_API int __stdcall InstallSearchPathInW(const wchar_t* key,
                                               const wchar_t* value,
                                               const wchar_t* directory,
                                               wchar_t* message,
                                               unsigned int messageSize);
LIBPATH_API int __stdcall RemoveFromSearchPathInW(const wchar_t* key,
                                                  const wchar_t* value,
                                                  const wchar_t* directory,
                                                  wchar_t* message,
                                                  unsigned int messageSize);
/* clang-format on */

/* 1 while a top-level window of class TAppBuilder exists, else 0. That is the
   IDE's main window class as vendors' setup scripts look for it (taken from
   those scripts, not tested against the IDE); later versions of the IDE have
   it too, so an open later IDE counts as well. The IDE reads the search path
   when it starts, so a setup asks the user to close it first. It answers in
   any process: one that has not loaded user32.dll, such as a console program,
   has it loaded for the call, and the library's reference to it given back
   after. A process without a desktop gets 0. */
LIBPATH_API int __stdcall IsIdeRunning(void);

#ifdef __cplusplus
}
#endif
/* NOLINTEND(cppcoreguidelines-macro-usage) */

#endif /* LIBPATH_H */
