# Fails unless EXE is a GUI program for the expected machine that imports from Windows' own DLLs
# only, so that it starts on a bare system.
#   cmake -DOBJDUMP=... -DEXE=... -DMACHINE=i386|x86-64 -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

if(NOT headers MATCHES "file format pei-${MACHINE}")
  message(FATAL_ERROR "${EXE} is not a pei-${MACHINE} file")
endif()
if(NOT headers MATCHES "Subsystem[\t ]+00000002")
  message(FATAL_ERROR "${EXE} is not a Windows GUI program")
endif()

set(allowed ADVAPI32.dll KERNEL32.dll USER32.dll msvcrt.dll)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  if(NOT dll IN_LIST allowed)
    message(FATAL_ERROR "${EXE} needs ${dll}, which a bare Windows does not have")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
