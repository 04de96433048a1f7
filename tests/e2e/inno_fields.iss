; A vendor's setup on libpath.iss whose folder names a field that the
; releases before BDS lack, for some products, releases and platforms alone:
; the test lays it out in the release's examples folder, as
; every-version.iss.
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
; For C++Builder, which the products chosen leave out.
#define LibpathLibraryFolder "{app}\{product}"
; Some releases and platforms alone; the test gives other lists too.
#ifndef LibpathProducts
  #define LibpathProducts "Delphi"
#endif
#ifndef LibpathReleases
  #define LibpathReleases "7,XE7"
#endif
#ifndef LibpathPlatforms
  #define LibpathPlatforms "Win32"
#endif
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

function GetCustomSetupExitCode: Integer;
begin
  Result := LibpathSetupExitCode;
end;
