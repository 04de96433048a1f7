; An installer for a vendor whose library serves several Delphi versions: it installs the
; vendor's Lib folder for the user running it and puts that folder first in the library search
; path of every Delphi version it finds for that user, from Delphi 2.0 to 13, through the libpath
; plugin. Its Add/Remove Programs entry records which versions it added the folder to, and its
; uninstaller takes the folder out of those alone: a version installed since is left as it is.
;   makensis every-version.nsi                       an ANSI installer, for Windows 95 to 11
;   makensis -DUNICODE_INSTALLER every-version.nsi   a Unicode one, for Windows NT 4.0 to 11
;   makensis -DUNICODE_INSTALLER "-XTarget amd64-unicode" every-version.nsi   a 64-bit one
; with NSIS 3.0 or later, in the release's examples folder: the plugins come from the release's
; Plugins folder. Run silently with /S, and /D=FOLDER to choose where it installs. The uninstaller
; is uninstall.exe in that folder; /S runs it silently. Each ends with exit code 0, or with
; libpath's code for the last version whose search path could not be updated (1), after the
; others were done. Asking the user to close a running Delphi first: see vendor-setup.nsi (which
; version is open, libpath cannot tell).

; ANSI by default, since NSIS's Unicode installers do not run on Windows 95, 98 and Me, where
; Delphi 2.0 to 7 ran too; makensis warns that ANSI targets are deprecated, and builds them all
; the same. A Unicode installer edits through libpath's wide functions, so any text survives.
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
!include LogicLib.nsh
Name "Vendor Components for Delphi"
; The search paths are in the registry of the account the setup runs as: never ask to elevate
; (see vendor-setup.nsi), and install where the user may write.
RequestExecutionLevel user
!define UNINSTALL_KEY \
    "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendor Components for Delphi"
; The name in UNINSTALL_KEY of the value that records a version whose search path got the folder.
!define ADDED_TO "Library path of"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Every Delphi version's library search path: its name here, its key below HKEY_CURRENT_USER and
; the value that holds it, as the README's table gives them. Delphi XE2 and later keep one per
; target platform; a Windows library goes into Win32 and Win64. Delphi 8 compiled for .NET
; alone, so no Windows library goes into its search path. A vendor whose compiled units differ
; from version to version passes each version its own folder instead of $INSTDIR\Lib.
!macro EVERY_SEARCH_PATH EDIT
  !insertmacro ${EDIT} "Delphi 2.0" "Software\Borland\Delphi\2.0\Library" "SearchPath"
  !insertmacro ${EDIT} "Delphi 3" "Software\Borland\Delphi\3.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 4" "Software\Borland\Delphi\4.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 5" "Software\Borland\Delphi\5.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 6" "Software\Borland\Delphi\6.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 7" "Software\Borland\Delphi\7.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 2005" "Software\Borland\BDS\3.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 2006" "Software\Borland\BDS\4.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 2007" "Software\Borland\BDS\5.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 2009" "Software\CodeGear\BDS\6.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi 2010" "Software\CodeGear\BDS\7.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi XE" "Software\Embarcadero\BDS\8.0\Library" "Search Path"
  !insertmacro ${EDIT} "Delphi XE2 Win32" "Software\Embarcadero\BDS\9.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE2 Win64" "Software\Embarcadero\BDS\9.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE3 Win32" "Software\Embarcadero\BDS\10.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE3 Win64" "Software\Embarcadero\BDS\10.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE4 Win32" "Software\Embarcadero\BDS\11.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE4 Win64" "Software\Embarcadero\BDS\11.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE5 Win32" "Software\Embarcadero\BDS\12.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE5 Win64" "Software\Embarcadero\BDS\12.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE6 Win32" "Software\Embarcadero\BDS\14.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE6 Win64" "Software\Embarcadero\BDS\14.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE7 Win32" "Software\Embarcadero\BDS\15.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE7 Win64" "Software\Embarcadero\BDS\15.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE8 Win32" "Software\Embarcadero\BDS\16.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi XE8 Win64" "Software\Embarcadero\BDS\16.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10 Win32" "Software\Embarcadero\BDS\17.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10 Win64" "Software\Embarcadero\BDS\17.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.1 Win32" "Software\Embarcadero\BDS\18.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.1 Win64" "Software\Embarcadero\BDS\18.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.2 Win32" "Software\Embarcadero\BDS\19.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.2 Win64" "Software\Embarcadero\BDS\19.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.3 Win32" "Software\Embarcadero\BDS\20.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.3 Win64" "Software\Embarcadero\BDS\20.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.4 Win32" "Software\Embarcadero\BDS\21.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 10.4 Win64" "Software\Embarcadero\BDS\21.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 11 Win32" "Software\Embarcadero\BDS\22.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 11 Win64" "Software\Embarcadero\BDS\22.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 12 Win32" "Software\Embarcadero\BDS\23.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 12 Win64" "Software\Embarcadero\BDS\23.0\Library\Win64" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 13 Win32" "Software\Embarcadero\BDS\37.0\Library\Win32" \
      "Search Path"
  !insertmacro ${EDIT} "Delphi 13 Win64" "Software\Embarcadero\BDS\37.0\Library\Win64" \
      "Search Path"
!macroend

; Pops the key, the value and the folder; pushes a message and a code: 0 done, 1 the search path
; could not be read or written, 2 this version is not installed for the user (its key is
; missing: never created), 3 no usable folder.
!macro INSTALL_IN NAME KEY VALUE
  libpath::InstallIn "${KEY}" "${VALUE}" "$INSTDIR\Lib"
  Pop $0
  Pop $1
  ${If} $0 = 0
    ; Done, or the folder stood first already: either way the uninstaller takes it out.
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "${ADDED_TO} ${NAME}" 1
    DetailPrint "${NAME}: $INSTDIR\Lib is first in its library path."
    IntOp $Found $Found + 1
  ${ElseIf} $0 <> 2
    IntOp $Found $Found + 1
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION "The library path of ${NAME} could not be updated: \
        $1$\nAdd $INSTDIR\Lib to it in Tools, Options, Library." /SD IDOK
    ; The installer's own exit code tells an unattended caller what went wrong.
    SetErrorLevel $0
  ${EndIf}
!macroend

!macro REMOVE_FROM NAME KEY VALUE
  ClearErrors
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "${ADDED_TO} ${NAME}"
  ${IfNot} ${Errors}
    libpath::RemoveIn "${KEY}" "${VALUE}" "$INSTDIR\Lib"
    Pop $0
    Pop $1
    ; 2: this version has been uninstalled since, and its search path with it.
    ${If} $0 <> 0
    ${AndIf} $0 <> 2
      DetailPrint "libpath: $1"
      MessageBox MB_OK|MB_ICONEXCLAMATION "The library path of ${NAME} could not be \
          updated: $1$\nRemove $INSTDIR\Lib from it in Tools, Options, Library." /SD IDOK
      SetErrorLevel $0
    ${EndIf}
  ${EndIf}
!macroend

; How many versions the installer found for the user.
Var Found

Function .onInit
  ; /D= has set the folder already; else the user's own folder, writable without elevation, or
  ; Program Files on Windows 95, 98 and NT 4.0, where NSIS gives $LOCALAPPDATA empty.
  StrCmp $INSTDIR "" 0 chosen
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components for Delphi"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components for Delphi"
  chosen:
FunctionEnd

Section
  ; The vendor's library files go here.
  SetOutPath "$INSTDIR\Lib"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vendor Components for Delphi"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "1.0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vendor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; Quoted, as the folder may hold blanks.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  StrCpy $Found 0
  !insertmacro EVERY_SEARCH_PATH INSTALL_IN
  ${If} $Found = 0
    DetailPrint "No Delphi version was found for this user."
    MessageBox MB_OK|MB_ICONINFORMATION "No Delphi version was found for this user. Add \
        $INSTDIR\Lib to its library path in Tools, Options, Library once it is installed." \
        /SD IDOK
  ${EndIf}
SectionEnd

Section "Uninstall"
  !insertmacro EVERY_SEARCH_PATH REMOVE_FROM
  RMDir "$INSTDIR\Lib"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
