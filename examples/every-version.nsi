; An installer for a vendor whose library serves every Delphi and C++Builder:
; it installs the vendor's folders for the user running it and puts them first
; in the paths of every version and platform it finds for that user, through
; libpath.nsh: each release and platform its own compiled units, the source
; folder in the browsing path. Its uninstaller takes them out of the paths the
; install changed alone, as its Add/Remove Programs entry records them.
;   makensis every-version.nsi                       an ANSI installer,
;                                                    for Windows 95 to 11
;   makensis -DUNICODE_INSTALLER every-version.nsi   a Unicode one,
;                                                    for Windows NT 4.0 to 11
;   makensis -DUNICODE_INSTALLER "-XTarget amd64-unicode" every-version.nsi
;                                                    a 64-bit one
; with NSIS 3.0 or later, in the release's examples folder: the plugins come
; from the release's Plugins folder, libpath.nsh from the release's own.
; Run silently with /S, and /D=FOLDER to choose where it installs. The
; uninstaller is uninstall.exe in that folder; /S runs it silently. Each ends
; with exit code 0; 4 when silent and Delphi or C++Builder was running; else
; libpath's code for the last path that could not be updated (1), after the
; others were done. Cancel at the box that asks to close the IDE ends either
; with exit code 2, before anything is changed.

; ANSI by default, since NSIS's Unicode installers do not run on Windows 95,
; 98 and Me, where Delphi 2.0 to 7 ran too; makensis warns that ANSI targets
; are deprecated, and builds them all the same. A Unicode installer edits
; through libpath's wide functions, so any folder arrives exactly.
!ifdef UNICODE_INSTALLER
Unicode true
OutFile "every-version-unicode.exe"
!else
Unicode false
OutFile "every-version.exe"
!endif
!addplugindir /x86-ansi "..\Plugins\x86-ansi"
!addplugindir /x86-unicode "..\Plugins\x86-unicode"
!addplugindir /amd64-unicode "..\Plugins\amd64-unicode"
Name "Vendor Components for Delphi"
; The paths are in the registry of the account the setup runs as: never ask
; to elevate (see vendor-setup.nsi), and install where the user may write.
RequestExecutionLevel user
!define UNINSTALL_KEY \
    "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendor Components \
    for Delphi"

; Where libpath.nsh records the paths it changed, and the folders of each
; kind of path: Win32 and Win64 get their own compiled units.
!define LIBPATH_RECORD_KEY "${UNINSTALL_KEY}"
!define LIBPATH_SEARCH "$INSTDIR\Lib\{release}\{platform}"
!define LIBPATH_DEBUG "$INSTDIR\Lib\{release}\{platform}\Debug"
!define LIBPATH_BROWSING "$INSTDIR\Source"
!define LIBPATH_LIBRARY "$INSTDIR\Lib\{release}\{platform}"
!define LIBPATH_INCLUDE "$INSTDIR\Include"
; Its compiled units are for Windows alone: no other platform's path.
!define LIBPATH_PLATFORMS "Win32,Win64"
!include "..\libpath.nsh"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ; /D= has set the folder already; else the user's own folder, writable
  ; without elevation, or Program Files on Windows 95, 98 and NT 4.0, where
  ; NSIS gives $LOCALAPPDATA empty.
  StrCmp $INSTDIR "" 0 chosen
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components for Delphi"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components for Delphi"
  chosen:
  !insertmacro LIBPATH_CLOSE_IDE
FunctionEnd

Function un.onInit
  !insertmacro LIBPATH_CLOSE_IDE
FunctionEnd

Section
  ; The vendor's library files go here.
  SetOutPath "$INSTDIR\Lib"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" \
      "Vendor Components for Delphi"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "1.0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vendor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; Quoted, as the folder may hold blanks.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" \
      '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" \
      '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  !insertmacro LIBPATH_INSTALL
SectionEnd

Section "Uninstall"
  !insertmacro LIBPATH_UNINSTALL
  RMDir "$INSTDIR\Lib"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
