#pragma once

#include <string>
#include <vector>

// Runs one of the registry helper's commands (see registry_commands.cpp), given as its words, and
// prints its answer; 0, or 2 when it failed or is unknown.
int RunRegistryCommand(std::vector<std::string> args);
