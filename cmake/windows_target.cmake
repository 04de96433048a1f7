# The one place that tells the two Windows builds apart; src/, the tests and the benchmarks take
# it from here.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(windows_32bit OFF)
  set(pe_machine x86-64)
  set(program_entry ProgramEntry)
  set(dll_entry DllEntry)
else()
  set(windows_32bit ON)
  set(pe_machine i386)
  # 32-bit names carry an underscore, and a stdcall function its argument bytes.
  set(program_entry _ProgramEntry)
  set(dll_entry _DllEntry@12)
endif()

# Small rather than fast: a run's time is the process start, not this code. The images are built
# for size, and so are the tests' and benchmarks' programs beside them; a build type the caller
# names is kept.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "The build type: MinSizeRel for what ships" FORCE)
endif()
