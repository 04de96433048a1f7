; An Inno Setup setup for a library that serves every Delphi and C++Builder
; version: it installs the vendor's files for the user running it and puts
; its folders first in the library paths of each version that the user has,
; Win32 and Win64, through libpath.iss. Its uninstaller takes them out of the
; paths that the setup changed, and of no others.
;   iscc every-version.iss   in the release's examples folder, with Inno
;                            Setup 5 (Unicode) or 6
; Run silently with /VERYSILENT /SUPPRESSMSGBOXES, and /DIR=FOLDER to choose
; where it installs; /LOG=FILE keeps the setup's log, which names each path
; changed and holds libpath's messages. It ends with exit code 1 when a path
; could not be updated, after the others were done. The uninstaller,
; unins000.exe in that folder, takes the same options; its exit code is 0
; all the same, and its log names a path it could not update.

[Setup]
AppId=Vendor Components for every IDE
AppName=Vendor Components for Delphi and C++Builder
AppVersion=1.0
; The library paths are in the registry of the account that the setup runs
; as: never ask to elevate (see vendor-setup.iss).
PrivilegesRequired=lowest
DefaultDirName={localappdata}\Vendor Components for every IDE
DisableProgramGroupPage=yes
OutputDir=.
OutputBaseFilename=every-version

; Compiled units differ from release to release and from platform to
; platform: each gets its folder. The sources go into the browsing path. The
; debug DCU path is left out, and stays as it is.
#define LibpathSearchFolder "{app}\Lib\{release}\{platform}"
#define LibpathBrowsingFolder "{app}\Source"
#define LibpathLibraryFolder "{app}\Lib\{release}\{platform}"
#define LibpathIncludeFolder "{app}\Include\{release}\{platform}"
#define LibpathPlatforms "Win32,Win64"
#include "..\libpath.iss"

[Dirs]
; The vendor's files go here.
Name: "{app}\Source"

[Code]
function InitializeSetup: Boolean;
begin
  Result := LibpathInitializeSetup;
end;

procedure RegisterPreviousData(PreviousDataKey: Integer);
begin
  LibpathRegisterPreviousData(PreviousDataKey);
end;

// 1 when a path could not be updated: a silent install tells its caller.
function GetCustomSetupExitCode: Integer;
begin
  Result := LibpathSetupExitCode;
end;

function InitializeUninstall: Boolean;
begin
  Result := LibpathInitializeUninstall;
end;

procedure CurUninstallStepChanged(CurUninstallStep: TUninstallStep);
begin
  LibpathCurUninstallStepChanged(CurUninstallStep);
end;
