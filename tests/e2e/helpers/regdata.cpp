// Test helper: the registry commands of registry_commands.cpp, one given on the command line or
// many read from a file, which cost one process together.
//   regdata COMMAND...      one command
//   regdata steps FILE      the commands of FILE, one a line (see steps.h)
#include <string>
#include <vector>

#include "registry_commands.h"
#include "steps.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "steps") {
    return RunSteps(args[1], RunRegistryCommand);
  }
  return RunRegistryCommand(args);
}
