@echo off
rem Registers our library with the Delphi 2.0 IDE of the user running the
rem setup. For every Windows from 95 on: COMMAND.COM of Windows 95, 98 and Me
rem runs it as well as cmd.exe does. Run it in the folder that holds
rem libpath.exe; the library stands in C:\VENDOR\LIB. START /W waits until
rem the tool has ended. cmd.exe then sets ERRORLEVEL to its exit code;
rem COMMAND.COM sets it only to whether START could start the tool, and the
rem tool shows its own error box when it fails.
start /w libpath.exe INSTALL C:\VENDOR\LIB
if errorlevel 1 goto failed
echo The library path of Delphi 2.0 now starts with C:\VENDOR\LIB.
goto end
:failed
echo The library path of Delphi 2.0 could not be updated.
:end
