{ Puts a library folder first in the Delphi 2.0 library path of the user
  running it, through libpath.dll, as a setup program written in Delphi
  does: install_library DIRECTORY. libpath.dll (Plugins\x86-ansi) stands
  beside the program; it is loaded when the program runs, so that a
  missing DLL is reported instead of keeping the program from starting.
  Build it with Delphi 2 or later:
    dcc32 install_library.dpr
  or with Free Pascal, as Delphi 2 to 2007 or as Delphi 2009 and later
  compile it:
    fpc -Mdelphi -Twin32 -Pi386 install_library.dpr
    fpc -Mdelphiunicode -Twin32 -Pi386 install_library.dpr }
program install_library;

{$APPTYPE CONSOLE}

uses
  Windows;

type
  { int __stdcall InstallSearchPath(const char* directory, char* message,
    unsigned int messageSize) in libpath.h; RemoveFromSearchPath alike }
  TSearchPathCall = function(Directory, Message: PAnsiChar;
    MessageSize: Cardinal): Integer; stdcall;

const
  LIBPATH_DONE = 0;
  LIBPATH_ERROR = 1;
  LIBPATH_NO_DIRECTORY = 3;

var
  Dll: HMODULE;
  InstallSearchPath: TSearchPathCall;
  Directory: AnsiString;
  Message: array[0..255] of AnsiChar;
  Code: Integer;
begin
  if ParamCount <> 1 then
  begin
    WriteLn('usage: install_library DIRECTORY');
    Halt(LIBPATH_NO_DIRECTORY);
  end;
  { The DLL takes ANSI text. In Delphi 2009 and later, a character that
    the ANSI code page lacks becomes "?" or a look-alike here: refused,
    never written. Delphi 2 to 2007 get the ANSI text from Windows, where
    such a character is "?" already, or a look-alike that none can see. }
  Directory := AnsiString(ParamStr(1));
  if (Pos('?', Directory) > 0) or (string(Directory) <> ParamStr(1)) then
  begin
    WriteLn('The directory holds characters that the ANSI code page ',
      'cannot hold: nothing was done.');
    Halt(LIBPATH_NO_DIRECTORY);
  end;
  Dll := LoadLibraryA('libpath.dll');
  if Dll <> 0 then
    @InstallSearchPath := GetProcAddress(Dll, 'InstallSearchPath');
  if (Dll = 0) or (@InstallSearchPath = nil) then
  begin
    WriteLn('libpath.dll could not be loaded: nothing was done.');
    Halt(LIBPATH_ERROR);
  end;
  Code := InstallSearchPath(PAnsiChar(Directory), Message,
    SizeOf(Message));
  if Code = LIBPATH_DONE then
    WriteLn(Directory,
      ' now stands first in the library path of Delphi 2.0.')
  else
    WriteLn(Message);
  Halt(Code);
end.
