// Properties of the command-line splitting that hold for every line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/command_line.h"

namespace {

void Require(bool property) {
  if (!property) {
    std::abort();
  }
}

libpath::CommandLine Split(std::string_view line) {
  libpath::Result<libpath::CommandLine> commandLine = libpath::CommandLine::Split(line);
  Require(!commandLine.Failed());
  return std::move(commandLine.Value());
}

std::vector<std::string> Tokens(const libpath::CommandLine& commandLine) {
  std::vector<std::string> tokens;
  for (std::size_t n = 0; n <= commandLine.ArgumentCount(); ++n) {
    tokens.emplace_back(commandLine.Argument(n));
  }
  return tokens;
}

// True when `part` can be made from `whole` by leaving out bytes.
bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) {
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view line = input.substr(0, input.find('\0'));
  const libpath::CommandLine commandLine = Split(input);
  const std::vector<std::string> tokens = Tokens(commandLine);

  std::string allTokens;
  for (std::size_t n = 0; n < tokens.size(); ++n) {
    Require(n == 0 || !tokens[n].empty());
    Require(tokens[n].find('"') == std::string::npos);
    allTokens += tokens[n];
  }
  Require(commandLine.Argument(tokens.size()).empty());
  // Every byte of every token comes from the line, in the line's order.
  Require(IsSubsequence(allTokens, line));

  // Separators before the first token, and separators of every kind between tokens quoted anew,
  // change no token.
  if (!tokens[0].empty()) {
    Require(Tokens(Split(" \t\x01\x1F" + std::string(line))) == tokens);
    std::string requoted;
    for (std::size_t n = 0; n < tokens.size(); ++n) {
      requoted += (n % 2 == 0 ? "\t\x0B " : "\x1F ") + ('"' + tokens[n] + '"');
    }
    Require(Tokens(Split(requoted)) == tokens);
  }
  return 0;
}
