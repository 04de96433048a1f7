; A vendor's setup on libpath.iss whose folder names a field that the
; releases before BDS lack: the test lays it out in the release's examples
; folder, as every-version.iss.
[Setup]
AppId=libpath tests fields
AppName=Fields
AppVersion=1.0
PrivilegesRequired=lowest
DefaultDirName={localappdata}\libpath tests fields
DisableProgramGroupPage=yes
OutputDir=.
OutputBaseFilename=inno_fields

#define LibpathSearchFolder "{app}\{bds}"
#define LibpathReleases "7,XE7"
#define LibpathPlatforms "Win32"
#include "..\libpath.iss"

[Code]
function InitializeSetup: Boolean;
begin
  Result := LibpathInitializeSetup;
end;

procedure RegisterPreviousData(PreviousDataKey: Integer);
begin
  LibpathRegisterPreviousData(PreviousDataKey);
end;
