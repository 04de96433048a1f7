#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "common/error.h"
#include "common/text.h"

namespace libpath {

// The raw command line split into tokens by the tool's own rules: blanks and every control
// character separate, double quotes group and are dropped, and a backslash is an ordinary
// character. Token 0 is the program's name; argument n is token n.
class CommandLine {
 public:
  // The line is taken as a C string: it ends at its first NUL byte, if any.
  static Result<CommandLine> Split(std::string_view line);

  // The tokens after token 0, up to the end of the line. Every argument is non-empty.
  [[nodiscard]] std::size_t ArgumentCount() const { return tokenCount_ - 1; }
  // Token n; empty when the line holds fewer tokens.
  [[nodiscard]] std::string_view Argument(std::size_t n) const;

 private:
  CommandLine(Text tokens, std::size_t tokenCount)
      : tokens_(std::move(tokens)), tokenCount_(tokenCount) {}

  // Every token followed by a NUL, which no token holds.
  Text tokens_;
  std::size_t tokenCount_;
};

}  // namespace libpath
