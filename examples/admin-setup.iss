; An administrator's install with Inno Setup: it installs the vendor's Lib
; folder to Program Files and puts that folder first in the Delphi 2.0 library
; search path of the user who started the setup, by running libpath.exe as
; that user; its uninstaller runs libpath-remove.exe.
;   iscc admin-setup.iss
;       in the release's examples folder, with Inno Setup 5 (Unicode) or 6
; Run silently with /VERYSILENT /SUPPRESSMSGBOXES; the uninstaller is
; unins000.exe in the folder.
;
; Elevated, the setup runs as the account that the elevation prompt let in:
; the user's own when the user consented, another account when that one's
; password was typed in. The search path is in the registry of the account a
; program runs as, so libpath.exe runs as the user who started the setup
; (runasoriginaluser). A setup that a deployment tool runs as SYSTEM was
; started by SYSTEM: it reaches no user's search path. Other users of the IDE
; on the PC run libpath.exe themselves.
; libpath.exe shows an error box when the search path cannot be written, and
; the setup waits until someone closes it, silent or not: unattended, nobody
; may be there. vendor-setup.iss, run as the user, calls libpath.dll instead,
; which never waits.
; runasoriginaluser is valid only in [Run], and ExecAsOriginalUser is not
; supported at uninstall time (Inno Setup's help, "[Run] & [UninstallRun]
; sections" and "ExecAsOriginalUser"). So the uninstaller runs
; libpath-remove.exe as the account it runs as: when the user consented to its
; elevation, the user; when another account's password was typed in, that
; account, and the folder stays in the user's search path until the user takes
; it out in Tools, Options, Library. Wine has no elevation prompt: how these
; run elevated is taken from the help, untested here.

[Setup]
; Apart from vendor-setup.iss's per-user install: a setup takes the folder of
; an earlier install of the same AppId as its default.
AppId=Vendor Components for all users
AppName=Vendor Components
AppVersion=1.0
AppPublisher=Vendor
PrivilegesRequired=admin
; {pf}, as Inno Setup 5 names Program Files; Inno Setup 6 compiles it too.
DefaultDirName={pf}\Vendor Components
DisableProgramGroupPage=yes
OutputDir=.
OutputBaseFilename=admin-setup

[Files]
Source: "..\libpath.exe"; DestDir: "{app}"
Source: "..\libpath-remove.exe"; DestDir: "{app}"

[Dirs]
; The vendor's library files go here.
Name: "{app}\Lib"

[Run]
Filename: "{app}\libpath.exe"; Parameters: "INSTALL ""{app}\Lib"""; \
  Flags: runasoriginaluser waituntilterminated

[UninstallRun]
; Before the uninstaller deletes the files. RunOnceId: an install over an
; earlier one runs it once.
Filename: "{app}\libpath-remove.exe"; Parameters: """{app}\Lib"""; \
  RunOnceId: "RemoveFromSearchPath"; Flags: waituntilterminated
