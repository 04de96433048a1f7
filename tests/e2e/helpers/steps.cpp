#include "steps.h"

#include <fstream>
#include <iostream>

namespace {

// The words of a line, one blank between each two: "a  b" has three, the middle one empty.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words(1);
  for (const char c : line) {
    if (c == ' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  return words;
}

}  // namespace

int RunSteps(const std::string& path, const Step& step) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << "steps: cannot open " << path << '\n';
    return 2;
  }
  for (std::string line; std::getline(file, line);) {
    const int code = step(Words(line));
    // Flushed at once, so that a step that waits is seen to have come to it.
    std::cout << "end " << code << std::endl;
  }
  return 0;
}
