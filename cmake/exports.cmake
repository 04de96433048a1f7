# What libpath.dll exports, listed here alone: each DLL's exports (src/), their checks (tests/) and
# the release's libpath.def (cmake/release.cmake) are made from these lists, and libpath.h is
# checked against them (tests/release/check_header.py).

# The functions that libpath.h declares, in libpath.def's order, each with the bytes of its
# arguments that a 32-bit stdcall name carries: those of every libpath.dll, and those for any IDE
# version's search path, which the shipped x86-ansi one has besides.
set(plain_functions InstallSearchPath@12 RemoveFromSearchPath@12 IsIdeRunning@0)
set(other_versions_functions InstallSearchPathIn@20 RemoveFromSearchPathIn@20
    InstallSearchPathInW@20 RemoveFromSearchPathInW@20)
# The NSIS plugins' functions.
set(plugin_functions IdeRunning Install InstallIn Remove RemoveIn)

# The names as the DLLs export them (the build links with --kill-at), separated by commas as
# tests/release/check_library.py takes them.
foreach(kind plain other_versions plugin)
  list(TRANSFORM ${kind}_functions REPLACE "@[0-9]+$" "" OUTPUT_VARIABLE names)
  list(JOIN names , ${kind}_exports)
endforeach()
