@echo off
rem Registers our library with the Delphi 2.0 IDE of the user running the setup. For the cmd.exe
rem of Windows 2000 to 11, which EXIT /B needs; install95.bat runs on every Windows.
rem libpath.exe stands beside this batch file.
"%~dp0libpath.exe" INSTALL "%ProgramFiles%\Vendor\Lib"
if errorlevel 1 (
  echo The library path of Delphi 2.0 could not be updated.
  exit /b 1
)
echo The library path of Delphi 2.0 now starts with %ProgramFiles%\Vendor\Lib.
