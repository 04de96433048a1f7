; A vendor's installer on libpath.nsh whose folders name every field, for
; some versions alone: the test lays it out in the release's examples folder,
; as every-version.nsi.
!ifdef UNICODE_INSTALLER
Unicode true
OutFile "include_fields-unicode.exe"
!else
Unicode false
OutFile "include_fields.exe"
!endif
!addplugindir /x86-ansi "..\Plugins\x86-ansi"
!addplugindir /x86-unicode "..\Plugins\x86-unicode"
!addplugindir /amd64-unicode "..\Plugins\amd64-unicode"
Name "Fields"
RequestExecutionLevel user
!define LIBPATH_RECORD_KEY "Software\libpath tests\Fields"
; {app} is not libpath's: it stays as written. No folder for the other kinds.
!define LIBPATH_LIBRARY \
    "$INSTDIR\{product}\{release}\{bds}\{compiler}\{suffix}\{platform}\{app}"
!define LIBPATH_SEARCH "$INSTDIR\{bds}"
; Some releases and platforms alone; the test gives other lists too.
!define /ifndef LIBPATH_RELEASES "7,12"
!define /ifndef LIBPATH_PLATFORMS "Win32"
!include "..\libpath.nsh"

Section
  !insertmacro LIBPATH_INSTALL
  DeleteRegKey HKCU "${LIBPATH_RECORD_KEY}"
SectionEnd
