@echo off
rem Registers our library with the Delphi 2.0 IDE of the user running the setup. For every
rem Windows from 95 on: COMMAND.COM of Windows 95, 98 and Me runs it as well as cmd.exe does.
rem Run it in the folder that holds libpath.exe; the library stands in C:\VENDOR\LIB.
rem START /W waits until the tool has ended. cmd.exe then sets ERRORLEVEL to its exit code;
rem COMMAND.COM sets it only to whether START could start the tool, and the tool shows its own
rem error box when it fails.
start /w libpath.exe INSTALL C:\VENDOR\LIB
if errorlevel 1 goto failed
echo The library path of Delphi 2.0 now starts with C:\VENDOR\LIB.
goto end
:failed
echo The library path of Delphi 2.0 could not be updated.
:end
