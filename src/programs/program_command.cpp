#include "programs/program_command.h"

#include "common/ascii_case.h"
#include "core/search_path_transaction.h"

namespace libpath {
std::optional<std::string_view> DirectoryToInstall(const CommandLine& commandLine,
                                                   const Encoding& encoding) {
  if (commandLine.ArgumentCount() < 2 || !IsInstallCommand(commandLine.Argument(1), encoding)) {
    return std::nullopt;
  }
  return commandLine.Argument(2);
}

// Without an argument there is nothing to take out.
std::optional<std::string_view> DirectoryToRemove(const CommandLine& commandLine,
                                                  const Encoding& /*encoding*/) {
  if (commandLine.ArgumentCount() < 1) {
    return std::nullopt;
  }
  return commandLine.Argument(1);
}

bool IsInstallCommand(std::string_view commandWord, const Encoding& encoding) {
  constexpr std::string_view kInstall = "INSTALL";
  for (std::size_t pos = 0; pos + kInstall.size() <= commandWord.size();
       pos += encoding.CharacterLength(commandWord, pos)) {
    // A double-byte character never equals a letter, so a window that holds one fails here.
    if (EqualIgnoringAsciiCase(commandWord.substr(pos, kInstall.size()), kInstall, encoding)) {
      return true;
    }
  }
  return false;
}

MaybeError RunProgramCommand(const ProgramCommand& command, const CommandLine& commandLine,
                             SystemAccess& system) {
  const std::optional<std::string_view> directory =
      command.directoryOf(commandLine, system.encoding);
  if (!directory) {
    return std::nullopt;
  }
  const Result<TransactionEnd> end =
      EditSearchPath(kDelphi2SearchPath, *directory, command.edit, system);
  return end.Failed() ? MaybeError(end.GetError()) : std::nullopt;
}

}  // namespace libpath
