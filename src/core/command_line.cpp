#include "core/command_line.h"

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

// Takes one token from `line` starting at `pos` and leaves `pos` where the token ended. Only the
// end of the line yields an empty token.
std::string NextToken(std::string_view line, std::size_t& pos) {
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

  std::string token;
  while (pos < end && IsTokenCharacter(line[pos])) {
    if (line[pos] != kQuote) {
      const std::size_t run = pos;
      while (pos < end && IsTokenCharacter(line[pos]) && line[pos] != kQuote) {
        ++pos;
      }
      token.append(line, run, pos - run);
      continue;
    }
    // A quoted stretch is taken unchanged, separators included; an unclosed one runs to the end.
    const std::size_t stretch = pos + 1;
    const std::size_t closing = std::min(line.find(kQuote, stretch), end);
    token.append(line, stretch, closing - stretch);
    pos = closing < end ? closing + 1 : end;
  }
  return token;
}

}  // namespace

CommandLine::CommandLine(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  std::size_t pos = 0;
  tokens_.push_back(NextToken(line, pos));
  for (std::string token = NextToken(line, pos); !token.empty(); token = NextToken(line, pos)) {
    tokens_.push_back(std::move(token));
  }
}

std::size_t CommandLine::ArgumentCount() const { return tokens_.size() - 1; }

const std::string& CommandLine::Argument(std::size_t n) const {
  static const std::string kNone;
  return n < tokens_.size() ? tokens_[n] : kNone;
}

}  // namespace libpath
