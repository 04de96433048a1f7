; A minimal installer as a component vendor writes it: it installs the vendor's Lib folder for the
; user running it and puts that folder first in the user's Delphi 2.0 library search path; its
; uninstaller takes the folder out of the search path again before deleting it.
;   makensis vendor-setup.nsi      (libpath.exe and libpath-remove.exe beside this script)
; Run silently with /S, and /D=FOLDER to choose where it installs. The uninstaller is
; uninstall.exe in that folder; /S runs it silently too.

; An ANSI installer, since NSIS's Unicode installers do not run on Windows 95, 98 and Me, where the
; IDE ran too. makensis warns that ANSI targets are deprecated; they are still built and supported.
Unicode false
Name "Vendor Components"
OutFile "vendor-setup.exe"
; The search path lives in the current user's registry: never elevate, or the administrator's
; search path would be edited instead of the user's.
RequestExecutionLevel user

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ; /D= has set the folder already.
  StrCmp $INSTDIR "" 0 chosen
  ; The user's own folder, writable without elevation. NSIS has it from Windows Me and 2000 on and
  ; gives it empty on Windows 95, 98 and NT 4.0, which get Program Files instead.
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components"
  chosen:
FunctionEnd

Section
  SetOutPath "$INSTDIR\Lib"
  File "libpath.exe"
  File "libpath-remove.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; libpath.exe shows its own error box, then ends with exit code 1.
  ExecWait '"$INSTDIR\Lib\libpath.exe" INSTALL "$INSTDIR\Lib"' $0
  IntCmp $0 0 registered
    DetailPrint "libpath.exe ended with exit code $0"
    MessageBox MB_OK|MB_ICONEXCLAMATION "The library path of Delphi 2.0 could not be updated. \
        Add $INSTDIR\Lib to it in Tools, Options, Library." /SD IDOK
    ; The installer's own exit code tells an unattended caller what went wrong.
    SetErrorLevel $0
    Goto done
  registered:
    DetailPrint "$INSTDIR\Lib now stands first in the library path of Delphi 2.0"
  done:
SectionEnd

Section "Uninstall"
  ; Before the files go: libpath-remove.exe is one of them. It shows its own error box, then ends
  ; with exit code 1; the files are deleted all the same.
  ExecWait '"$INSTDIR\Lib\libpath-remove.exe" "$INSTDIR\Lib"' $0
  IntCmp $0 0 unregistered
    DetailPrint "libpath-remove.exe ended with exit code $0"
    MessageBox MB_OK|MB_ICONEXCLAMATION "The library path of Delphi 2.0 could not be updated. \
        Remove $INSTDIR\Lib from it in Tools, Options, Library." /SD IDOK
    SetErrorLevel $0
  unregistered:
  Delete "$INSTDIR\Lib\libpath.exe"
  Delete "$INSTDIR\Lib\libpath-remove.exe"
  RMDir "$INSTDIR\Lib"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
