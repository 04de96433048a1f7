@echo off
rem Takes our library out of the Delphi 2.0 IDE's library path again; call it
rem before deleting the library's files, with the folder that install.bat was
rem given: uninstall.bat "C:\Program Files (x86)\Vendor\Lib". For the cmd.exe
rem of Windows 2000 to 11, as install.bat. libpath-remove.exe stands beside
rem this batch file.
if "%~1"=="" goto usage
"%~dp0libpath-remove.exe" "%~1"
if errorlevel 1 (
  echo The library path of Delphi 2.0 could not be updated.
  exit /b 1
)
echo %~1 is no longer in the library path of Delphi 2.0.
exit /b 0
:usage
echo usage: uninstall.bat LIBRARY-FOLDER
exit /b 2
