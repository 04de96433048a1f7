; libpath.dll called through NSIS's own System plugin, for an installer that cannot take the
; libpath plugin from a plugin folder: the DLL is carried in the installer and called by name.
;   makensis system-call.nsi      with NSIS 3.0 or later, in the release's examples folder
; Run silently with /S and /D=FOLDER.
Unicode false
Name "Vendor Components"
OutFile "system-call.exe"
; The search path lives in the current user's registry: never elevate, and install where the user
; may write, as vendor-setup.nsi does.
RequestExecutionLevel user

Function .onInit
  StrCmp $INSTDIR "" 0 chosen
  StrCpy $INSTDIR "$LOCALAPPDATA\Vendor Components"
  StrCmp $LOCALAPPDATA "" 0 chosen
    StrCpy $INSTDIR "$PROGRAMFILES\Vendor Components"
  chosen:
FunctionEnd

Section
  SetOutPath "$INSTDIR\Lib"
  InitPluginsDir
  File "/oname=$PLUGINSDIR\libpath.dll" "..\Plugins\x86-ansi\libpath.dll"
  ; m is an ANSI text in ANSI and Unicode installers alike; the code comes back in $0 and the
  ; message in $1. ?u unloads the DLL again, so that the plugins folder can be deleted.
  System::Call '$PLUGINSDIR\libpath.dll::InstallSearchPath(m "$INSTDIR\Lib", m .r1, \
      i ${NSIS_MAX_STRLEN}) i .r0 ?u'
  StrCmp $0 0 done
  StrCmp $0 2 done
    DetailPrint "libpath: $1"
    MessageBox MB_OK|MB_ICONEXCLAMATION "The library path of Delphi 2.0 could not be updated: \
        $1" /SD IDOK
    SetErrorLevel $0
  done:
SectionEnd
