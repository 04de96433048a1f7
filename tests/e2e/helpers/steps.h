#pragma once

#include <functional>
#include <string>
#include <vector>

// A helper's commands read from a file, one a line, words separated by one blank each, and run in
// order in this one process: where 32-bit code runs emulated, every process start costs seconds.
// Each command's output is followed by the line "end CODE", CODE being the exit code that the
// helper would have ended with for that command alone. Returns 2 when the file cannot be read.
using Step = std::function<int(const std::vector<std::string>&)>;
int RunSteps(const std::string& path, const Step& step);
