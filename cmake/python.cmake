# The one Python interpreter of every build step and test: Debian's, which has the python3-pefile
# package that the checks of the Windows images read them with. A user's own interpreter (pyenv's,
# say) that comes first on PATH would lack it.
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "A Python interpreter with pefile")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(WIN32)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import pefile" RESULT_VARIABLE no_pefile
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_pefile)
    message(FATAL_ERROR "${Python3_EXECUTABLE} has no pefile: scripts/setup.sh test installs it")
  endif()
endif()
