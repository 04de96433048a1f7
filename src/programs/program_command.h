#pragma once

#include <optional>
#include <string_view>

#include "common/encoding.h"
#include "common/error.h"
#include "core/path_list_edit.h"
#include "programs/command_line.h"
#include "system/system_access.h"

namespace libpath {

// What one of the two programs does with its command line: which directory, if any, it is asked
// to edit the search path for, and the edit.
struct ProgramCommand {
  std::optional<std::string_view> (*directoryOf)(const CommandLine& commandLine,
                                                 const Encoding& encoding);
  DirectoryEdit edit;
};

// The directory that libpath.exe's command line asks to put first: the second argument, when the
// first asks for an install.
std::optional<std::string_view> DirectoryToInstall(const CommandLine& commandLine,
                                                   const Encoding& encoding);
// The directory that libpath-remove.exe's command line asks to take out: its first argument.
std::optional<std::string_view> DirectoryToRemove(const CommandLine& commandLine,
                                                  const Encoding& encoding);

// What libpath.exe does: libpath.exe COMMAND DIRECTORY
inline constexpr ProgramCommand kLibpathProgram{DirectoryToInstall, PutDirectoryFirst};
// What libpath-remove.exe does: libpath-remove.exe DIRECTORY
inline constexpr ProgramCommand kLibpathRemoveProgram{DirectoryToRemove, TakeDirectoryOut};

// The command word asks for an install when "INSTALL" stands anywhere in it, letters a to z in
// any case, starting at a character of its own (not inside a double-byte character).
bool IsInstallCommand(std::string_view commandWord, const Encoding& encoding);

// One pass of a program: test the arguments, then edit the IDE's library search path as they ask.
// Gives the error that ended it, once the key is closed and the lock released, or none, whether it
// acted or not.
MaybeError RunProgramCommand(const ProgramCommand& command, const CommandLine& commandLine,
                             SystemAccess& system);

}  // namespace libpath
