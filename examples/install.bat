@echo off
rem Registers our library with the Delphi 2.0 IDE of the user running the setup. The setup passes
rem the folder it installed the library to: install.bat "C:\Program Files (x86)\Vendor\Lib".
rem For the cmd.exe of Windows 2000 to 11, which %~1 and EXIT /B need; install95.bat runs on every
rem Windows. libpath.exe stands beside this batch file.
if "%~1"=="" goto usage
"%~dp0libpath.exe" INSTALL "%~1"
if errorlevel 1 (
  echo The library path of Delphi 2.0 could not be updated.
  exit /b 1
)
echo The library path of Delphi 2.0 now starts with %~1.
exit /b 0
:usage
echo usage: install.bat LIBRARY-FOLDER
exit /b 2
