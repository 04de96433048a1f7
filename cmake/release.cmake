# What the release holds besides this build's images (src/): its texts, and in the 32-bit build the
# 64-bit NSIS plugin. scripts/package.sh packs them from the win32 build.

# The release's texts, in release/: the README's vendor part, the table of IDE versions, the Inno
# Setup include, the table of where the examples run, the licence, the C header and the import
# definitions, and the examples, as plain text with CR LF line ends, which Windows 95's Notepad
# shows.
set(release_text ${PROJECT_SOURCE_DIR}/scripts/release_text.py)
set(release_texts)
# Makes release/TARGET from SOURCE (relative to the source tree) with release_text.py's MODE and
# the options that follow.
function(libpath_release_text mode source target)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
  add_custom_command(OUTPUT release/${target}
    COMMAND ${Python3_EXECUTABLE} ${release_text} ${mode} ${ARGN} ${source} release/${target}
    DEPENDS ${release_text} ${source} VERBATIM)
  set(release_texts ${release_texts} release/${target} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/release/examples)
libpath_release_text(readme README.md README.TXT --version ${PROJECT_VERSION})
# The whole table of IDE versions, made from its data file.
set(ide_versions ${PROJECT_SOURCE_DIR}/scripts/ide_versions.py)
add_custom_command(OUTPUT ide-versions.txt
  COMMAND ${Python3_EXECUTABLE} ${ide_versions} text ide-versions.txt
  DEPENDS ${ide_versions} ${PROJECT_SOURCE_DIR}/data/ide-versions.toml VERBATIM)
libpath_release_text(plain ${PROJECT_BINARY_DIR}/ide-versions.txt VERSIONS.TXT)
# The Inno Setup include: its script with that table written in as Pascal.
set(inno_include ${PROJECT_SOURCE_DIR}/scripts/inno_include.py)
set(inno_include_script ${PROJECT_SOURCE_DIR}/src/library/libpath.iss.in)
add_custom_command(OUTPUT libpath.iss
  COMMAND ${Python3_EXECUTABLE} ${inno_include} --version ${PROJECT_VERSION}
          ${inno_include_script} libpath.iss
  DEPENDS ${inno_include} ${inno_include_script} ${ide_versions}
          ${PROJECT_SOURCE_DIR}/data/ide-versions.toml VERBATIM)
libpath_release_text(plain ${PROJECT_BINARY_DIR}/libpath.iss libpath.iss)
libpath_release_text(markdown docs/where-the-examples-run.md EXAMPLES.TXT)
libpath_release_text(plain LICENSE LICENSE.TXT)
libpath_release_text(plain src/library/libpath.h libpath.h)
# libpath.def names the functions of libpath.h as cmake/exports.cmake lists them.
set(def_functions ${plain_functions} ${other_versions_functions})
list(JOIN def_functions "\n" def_exports)
configure_file(${PROJECT_SOURCE_DIR}/src/library/libpath.def.in libpath.def @ONLY)
libpath_release_text(plain ${PROJECT_BINARY_DIR}/libpath.def libpath.def)
# libpath.nsh: its macros with the table of IDE versions.
add_custom_command(OUTPUT libpath.nsh
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/nsis_include.py
          ${PROJECT_SOURCE_DIR}/src/library/libpath.nsh.in libpath.nsh
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/nsis_include.py
          ${PROJECT_SOURCE_DIR}/scripts/ide_versions.py
          ${PROJECT_SOURCE_DIR}/data/ide-versions.toml
          ${PROJECT_SOURCE_DIR}/src/library/libpath.nsh.in
  VERBATIM)
libpath_release_text(plain ${PROJECT_BINARY_DIR}/libpath.nsh libpath.nsh)
# The examples that scripts/release_files.py lists, which the zip's check holds to examples/.
set(release_files ${PROJECT_SOURCE_DIR}/scripts/release_files.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_files})
execute_process(COMMAND ${Python3_EXECUTABLE} ${release_files} examples
                OUTPUT_VARIABLE examples OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
foreach(example ${examples})
  libpath_release_text(plain examples/${example} examples/${example})
endforeach()
add_custom_target(release_texts ALL DEPENDS ${release_texts})
add_dependencies(libpath_images release_texts)

if(windows_32bit)
  # The release carries the 64-bit Unicode plugin too, for 64-bit NSIS installers: built here from
  # the same sources with the x86_64 toolchain, so that this build alone packs the release.
  include(ExternalProject)
  ExternalProject_Add(amd64_plugin
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/amd64
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-x86_64.cmake
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target libpath_dll_unicode
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    DOWNLOAD_COMMAND "" UPDATE_COMMAND "")
  add_dependencies(libpath_images amd64_plugin)
endif()
