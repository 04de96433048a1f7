#include "programs/command_line.h"

#include <algorithm>

namespace libpath {
namespace {

constexpr char kQuote = '"';

// Compares as unsigned bytes: characters from 0x80 up are ordinary, never separators.
bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

bool IsTokenCharacter(char c) { return static_cast<unsigned char>(c) > 32; }

// Takes one token from `line` starting at `pos` into `out`, and leaves `pos` where the token ended
// and `out` after it. Only the end of the line yields an empty token.
void NextToken(std::string_view line, std::size_t& pos, char*& out) {
  const std::size_t end = line.size();
  for (;;) {
    while (pos < end && IsSeparator(line[pos])) {
      ++pos;
    }
    // An empty pair of quotes before a token adds nothing, not even an empty argument.
    if (pos + 1 < end && line[pos] == kQuote && line[pos + 1] == kQuote) {
      pos += 2;
      continue;
    }
    break;
  }

  while (pos < end && IsTokenCharacter(line[pos])) {
    if (line[pos] != kQuote) {
      const std::size_t run = pos;
      while (pos < end && IsTokenCharacter(line[pos]) && line[pos] != kQuote) {
        ++pos;
      }
      out = std::copy(line.data() + run, line.data() + pos, out);
      continue;
    }
    // A quoted stretch is taken unchanged, separators included; an unclosed one runs to the end.
    const std::size_t stretch = pos + 1;
    const std::size_t closing = std::min(line.find(kQuote, stretch), end);
    out = std::copy(line.data() + stretch, line.data() + closing, out);
    pos = closing < end ? closing + 1 : end;
  }
}

}  // namespace

Result<CommandLine> CommandLine::Split(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  // A token is never longer than the characters it is taken from, and each but the last is
  // followed by at least one of them: the line's length and one NUL hold them all.
  Result<Text> tokens = Text::OfLength(line.size() + 1);
  if (tokens.Failed()) {
    return tokens.GetError();
  }
  char* out = tokens.Value().Data();
  std::size_t pos = 0;
  std::size_t tokenCount = 0;
  for (;;) {
    char* const start = out;
    NextToken(line, pos, out);
    if (out == start && tokenCount > 0) {
      break;
    }
    *out++ = '\0';
    ++tokenCount;
  }
  tokens.Value().Truncate(static_cast<std::size_t>(out - tokens.Value().Data()));
  return CommandLine(std::move(tokens.Value()), tokenCount);
}

std::string_view CommandLine::Argument(std::size_t n) const {
  if (n >= tokenCount_) {
    return {};
  }
  std::string_view token = tokens_.View();
  for (; n > 0; --n) {
    token.remove_prefix(token.find('\0') + 1);
  }
  return token.substr(0, token.find('\0'));
}

}  // namespace libpath
