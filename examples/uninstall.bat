@echo off
rem Takes our library out of the Delphi 2.0 IDE's library path again; call it before deleting
rem the library's files. For the cmd.exe of Windows 2000 to 11, as install.bat.
rem libpath-remove.exe stands beside this batch file.
"%~dp0libpath-remove.exe" "%ProgramFiles%\Vendor\Lib"
if errorlevel 1 (
  echo The library path of Delphi 2.0 could not be updated.
  exit /b 1
)
echo %ProgramFiles%\Vendor\Lib is no longer in the library path of Delphi 2.0.
