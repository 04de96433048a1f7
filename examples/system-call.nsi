; libpath.dll called through NSIS's own System plugin, for an installer that
; cannot take the libpath plugin from a plugin folder: the DLL is carried in
; the installer and its uninstaller and called by name.
;   makensis system-call.nsi
;       with NSIS 3.0 or later, in the release's examples folder
; Run silently with /S and /D=FOLDER. The uninstaller is uninstall.exe in that
; folder; /S runs it silently.
Unicode false
Name "Vendor Components"
OutFile "system-call.exe"
; The search path is in the registry of the account the setup runs as: the
; user's own when the setup runs unelevated, or elevated by the user's
; consent, but another account's when another one's password is typed into the
; elevation prompt, or when the setup runs as SYSTEM. So never ask to elevate,
; and install where the user may write, as vendor-setup.nsi does.
RequestExecutionLevel user
; The user's own entry in Add/Remove Programs. Windows NT 4.0 to 11 list
; HKCU's entries, for that user alone; Windows 95, 98 and Me do not (taken
; from NSIS's wiki, "Add uninstall information to Add/Remove Programs";
; untested here).
!define UNINSTALL_KEY \
  "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendor Components"

Function .onInit
  StrCmp $INSTDIR "" 0 chosen
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components"
  chosen:
FunctionEnd

Section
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
  InitPluginsDir
  File "/oname=$PLUGINSDIR\libpath.dll" "..\Plugins\x86-ansi\libpath.dll"
  ; m is an ANSI text in ANSI and Unicode installers alike; the code comes
  ; back in $0 and the message in $1. ?u unloads the DLL again, so that the
  ; plugins folder can be deleted.
  System::Call \
    '$PLUGINSDIR\libpath.dll::InstallSearchPath(m "$INSTDIR\Lib", m .r1, \
      i ${NSIS_MAX_STRLEN}) i .r0 ?u'
  StrCmp $0 0 done
  StrCmp $0 2 done
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "The library path of Delphi 2.0 could not be updated: \
        $1" /SD IDOK
    SetErrorLevel $0
  done:
SectionEnd

Section "Uninstall"
  InitPluginsDir
  File "/oname=$PLUGINSDIR\libpath.dll" "..\Plugins\x86-ansi\libpath.dll"
  System::Call \
    '$PLUGINSDIR\libpath.dll::RemoveFromSearchPath(m "$INSTDIR\Lib", m .r1, \
      i ${NSIS_MAX_STRLEN}) i .r0 ?u'
  StrCmp $0 0 removed
  StrCmp $0 2 removed
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "The library path of Delphi 2.0 could not be updated: \
        $1" /SD IDOK
    SetErrorLevel $0
  removed:
  RMDir "$INSTDIR\Lib"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
