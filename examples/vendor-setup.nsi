; A minimal installer as a component vendor writes it: it installs the vendor's Lib folder for the
; user running it and puts that folder first in the user's Delphi 2.0 library search path.
;   makensis vendor-setup.nsi      (libpath.exe beside this script)
; Run silently with /S, and /D=FOLDER to choose where it installs.
Unicode true
Name "Vendor Components"
OutFile "vendor-setup.exe"
; The search path lives in the current user's registry: never elevate, or the administrator's
; search path would be edited instead of the user's.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Vendor Components"

Page directory
Page instfiles

Section
  SetOutPath "$INSTDIR\Lib"
  File "libpath.exe"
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
