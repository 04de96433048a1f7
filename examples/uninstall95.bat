@echo off
rem Takes our library out of the Delphi 2.0 IDE's library path again, before
rem its files are deleted. For every Windows from 95 on, as install95.bat;
rem run it in the folder that holds libpath-remove.exe.
start /w libpath-remove.exe C:\VENDOR\LIB
if errorlevel 1 goto failed
echo C:\VENDOR\LIB is no longer in the library path of Delphi 2.0.
goto end
:failed
echo The library path of Delphi 2.0 could not be updated.
:end
