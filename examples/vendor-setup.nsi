; A minimal installer as a component vendor writes it: it installs the
; vendor's Lib folder for the user running it and puts that folder first in
; the user's Delphi 2.0 library search path through the libpath plugin, and
; lists it in the user's Add/Remove Programs; its uninstaller takes the folder
; out of the search path again and the entry out of the list.
;   makensis vendor-setup.nsi
;       an ANSI installer, for Windows 95 to 11
;   makensis -DUNICODE_INSTALLER vendor-setup.nsi
;       a Unicode one, for Windows NT 4.0 to 11
;   makensis -DUNICODE_INSTALLER "-XTarget amd64-unicode" vendor-setup.nsi
;       a 64-bit one
; with NSIS 3.0 or later, in the release's examples folder: the plugins come
; from the release's Plugins folder. Run silently with /S, and /D=FOLDER to
; choose where it installs. The uninstaller is uninstall.exe in that folder;
; /S runs it silently. A silent install that found Delphi running goes on,
; says so in its details and ends with exit code 4 (unless the search path
; could not be updated: then libpath's code, 1 or 3); Cancel at the box that
; asks to close Delphi ends the installer with exit code 2, before anything is
; installed.

; ANSI by default, since NSIS's Unicode installers do not run on Windows 95,
; 98 and Me, where the IDE ran too; makensis warns that ANSI targets are
; deprecated, and builds them all the same.
!ifdef UNICODE_INSTALLER
Unicode true
OutFile "vendor-setup-unicode.exe"
!else
Unicode false
OutFile "vendor-setup.exe"
!endif
!addplugindir /x86-ansi "..\Plugins\x86-ansi"
!addplugindir /x86-unicode "..\Plugins\x86-unicode"
!addplugindir /amd64-unicode "..\Plugins\amd64-unicode"
Name "Vendor Components"
; The search path is in the registry of the account the setup runs as: the
; user's own when the setup runs unelevated, or elevated by the user's
; consent, but another account's when another one's password is typed into the
; elevation prompt, or when the setup runs as SYSTEM. So never ask to elevate,
; and install where the user may write.
RequestExecutionLevel user
; The user's own entry in Add/Remove Programs. Windows NT 4.0 to 11 list
; HKCU's entries, for that user alone; Windows 95, 98 and Me do not (taken
; from NSIS's wiki, "Add uninstall information to Add/Remove Programs";
; untested here).
!define UNINSTALL_KEY \
  "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendor Components"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; 1 when a silent install found Delphi running.
Var IdeWasRunning

Function .onInit
  ; /D= has set the folder already.
  StrCmp $INSTDIR "" 0 chosen
  ; The user's own folder, writable without elevation. NSIS has it from
  ; Windows Me and 2000 on and gives it empty on Windows 95, 98 and NT 4.0,
  ; which get Program Files instead.
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components"
  chosen:
  ; Delphi reads its library path when it starts, so it sees the new folder
  ; only once it is started again: before anything is installed, the user is
  ; asked to close it. A silent install waits for no one: it goes on, and
  ; notes that Delphi was running. Pushes "1" while it runs.
  ide_check:
    libpath::IdeRunning
    Pop $0
    StrCmp $0 1 0 ide_closed
    IfSilent 0 ide_ask
      StrCpy $IdeWasRunning 1
      Goto ide_closed
    ide_ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Delphi is running. Close it, then choose \
        Retry. Cancel ends the setup, and nothing is installed." \
        IDRETRY ide_check
    Quit
  ide_closed:
FunctionEnd

; Runs before the other sections: the note of a silent install that found
; Delphi running.
Section
  StrCmp $IdeWasRunning 1 0 +3
    DetailPrint "Delphi is running: it sees the new library path once it is \
        started again."
    SetErrorLevel 4
SectionEnd

Section
  ; The vendor's library files go here.
  SetOutPath "$INSTDIR\Lib"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vendor Components"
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
  ; Pops the folder, pushes a message and a code: 0 done, 1 the search path
  ; could not be read or written, 2 Delphi 2.0 is not installed for this user,
  ; 3 no usable folder.
  libpath::Install "$INSTDIR\Lib"
  Pop $0
  Pop $1
  StrCmp $0 0 done
  StrCmp $0 2 no_ide
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "The library path of Delphi 2.0 could not be updated: \
        $1$\nAdd $INSTDIR\Lib to it in Tools, Options, Library." /SD IDOK
    ; The installer's own exit code tells an unattended caller what went
    ; wrong.
    SetErrorLevel $0
    Goto done
  no_ide:
    DetailPrint "Delphi 2.0 is not installed for this user: $1"
    MessageBox MB_OK|MB_ICONINFORMATION \
        "Delphi 2.0 was not found for this user. Add \
        $INSTDIR\Lib to its library path in Tools, Options, Library once it \
        is installed." \
        /SD IDOK
  done:
SectionEnd

Section "Uninstall"
  libpath::Remove "$INSTDIR\Lib"
  Pop $0
  Pop $1
  StrCmp $0 0 removed
  StrCmp $0 2 removed
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "The library path of Delphi 2.0 could not be updated: \
        $1$\nRemove $INSTDIR\Lib from it in Tools, Options, Library." /SD IDOK
    SetErrorLevel $0
  removed:
  RMDir "$INSTDIR\Lib"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
