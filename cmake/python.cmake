# The one Python interpreter of every build step and test: Debian's, which has the python3-pefile
# package that the checks of the Windows images read them with. A user's own interpreter (pyenv's,
# say) that comes first on PATH would lack it.
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "A Python interpreter with pefile")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
