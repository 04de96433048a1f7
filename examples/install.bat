@echo off
rem Registers our library with the Delphi 2.0 IDE of the user running the
rem setup. The setup passes the folder it installed the library to:
rem install.bat "C:\Program Files (x86)\Vendor\Lib". For the cmd.exe of
rem Windows 2000 to 11, which %~1 and EXIT /B need; install95.bat runs on
rem every Windows. libpath.exe stands beside this batch file.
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
