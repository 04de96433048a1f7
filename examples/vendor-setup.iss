; A minimal Inno Setup script as a component vendor writes it: it installs the
; vendor's Lib folder for the user running it and puts that folder first in
; the user's Delphi 2.0 library search path through libpath.dll; its
; uninstaller takes the folder out of the search path again.
;   iscc vendor-setup.iss
;       in the release's examples folder, with Inno Setup 5 (Unicode) or 6
; Run silently with /VERYSILENT /SUPPRESSMSGBOXES, and /DIR=FOLDER to choose
; where it installs; /LOG=FILE keeps the setup's log, which holds libpath's
; message when the search path could not be updated, and notes that Delphi was
; running when a silent setup found it so. The uninstaller, unins000.exe in
; that folder, takes the same options.

[Setup]
AppName=Vendor Components
AppVersion=1.0
; The search path is in the registry of the account the setup runs as: the
; user's own when the setup runs unelevated, or elevated by the user's
; consent, but another account's when another one's password is typed into the
; elevation prompt, or when the setup runs as SYSTEM. So never ask to elevate,
; and install where the user may write; admin-setup.iss shows an
; administrator's install.
PrivilegesRequired=lowest
DefaultDirName={localappdata}\Vendor Components
DisableProgramGroupPage=yes
OutputDir=.
OutputBaseFilename=vendor-setup

[Files]
; Once for the install, called from the setup's temporary folder, and once in
; the install folder for the uninstaller.
Source: "..\Plugins\x86-ansi\libpath.dll"; Flags: dontcopy
Source: "..\Plugins\x86-ansi\libpath.dll"; DestDir: "{app}"

[Dirs]
; The vendor's library files go here.
Name: "{app}\Lib"

[Code]
const
  LibpathDone = 0;
  LibpathNoIdeKey = 2;
  MessageSize = 1024;

function InstallSearchPath(Directory: AnsiString; Message: AnsiString;
  MessageSize: Cardinal): Integer;
  external 'InstallSearchPath@files:libpath.dll stdcall setuponly';
function RemoveFromSearchPath(Directory: AnsiString; Message: AnsiString;
  MessageSize: Cardinal): Integer;
  external
    'RemoveFromSearchPath@{app}\libpath.dll stdcall uninstallonly delayload';
function IsIdeRunning: Integer;
  external 'IsIdeRunning@files:libpath.dll stdcall setuponly';

// Delphi reads its library path when it starts, so it sees the new folder
// only once it is started again: before anything is installed, the user is
// asked to close it. A silent setup waits for no one: it goes on, and notes
// in its log that Delphi was running.
function InitializeSetup: Boolean;
begin
  Result := True;
  while IsIdeRunning = 1 do
  begin
    if WizardSilent then
    begin
      Log('Delphi is running: it sees the new library path once it is ' +
        'started again.');
      Exit;
    end;
    if MsgBox('Delphi is running. Close it, then choose Retry. Cancel ends ' +
      'the setup, and nothing is installed.', mbError, MB_RETRYCANCEL) <>
      IDRETRY then
    begin
      Result := False;
      Exit;
    end;
  end;
end;

// libpath.dll takes ANSI text: a folder that the ANSI code page cannot name
// would reach it with question marks in its name.
function IsAnsi(Text: String): Boolean;
begin
  Result := String(AnsiString(Text)) = Text;
end;

// The message that libpath.dll wrote, up to its NUL.
function MessageText(Message: AnsiString): String;
begin
  Result := Copy(Message, 1, Pos(#0, Message) - 1);
end;

// Logs the error and tells the user in a box that a silent setup run with
// /SUPPRESSMSGBOXES skips, so that it never waits for a person.
procedure ReportError(Message: AnsiString; Advice: String);
begin
  Log('libpath: ' + MessageText(Message));
  SuppressibleMsgBox('The library path of Delphi 2.0 could not be updated: ' +
    MessageText(Message) + #13#10 + Advice, mbError, MB_OK, IDOK);
end;

procedure CurStepChanged(CurStep: TSetupStep);
var
  Lib: String;
  Message: AnsiString;
  Code: Integer;
begin
  if CurStep <> ssPostInstall then
    Exit;
  Lib := ExpandConstant('{app}\Lib');
  if not IsAnsi(Lib) then
  begin
    Log('libpath: ' + Lib +
      ' has characters outside the ANSI code page; not added');
    Exit;
  end;
  Message := StringOfChar(#0, MessageSize);
  Code := InstallSearchPath(Lib, Message, MessageSize);
  if Code = LibpathNoIdeKey then
  begin
    Log('Delphi 2.0 is not installed for this user: ' + MessageText(Message));
    SuppressibleMsgBox('Delphi 2.0 was not found for this user. Add ' + Lib +
      ' to its library path in Tools, Options, Library once it is installed.',
      mbInformation, MB_OK, IDOK);
  end
  else if Code <> LibpathDone then
    ReportError(Message, 'Add ' + Lib + ' to it in Tools, Options, Library.');
end;

procedure CurUninstallStepChanged(CurUninstallStep: TUninstallStep);
var
  Lib: String;
  Message: AnsiString;
  Code: Integer;
begin
  Lib := ExpandConstant('{app}\Lib');
  // The install added no such folder.
  if (CurUninstallStep <> usUninstall) or not IsAnsi(Lib) then
    Exit;
  Message := StringOfChar(#0, MessageSize);
  try
    Code := RemoveFromSearchPath(Lib, Message, MessageSize);
    // Without the IDE for this user there is nothing to take out.
    if (Code <> LibpathDone) and (Code <> LibpathNoIdeKey) then
      ReportError(Message, 'Remove ' + Lib +
        ' from it in Tools, Options, Library.');
  except
    Log('libpath.dll could not be called: ' + GetExceptionMessage);
  end;
  // Unloaded before the uninstaller deletes it with the install folder.
  UnloadDLL(ExpandConstant('{app}\libpath.dll'));
end;
