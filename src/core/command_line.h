#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace libpath {

// The raw command line split into tokens by the tool's own rules: blanks and every control
// character separate, double quotes group and are dropped, and a backslash is an ordinary
// character. Token 0 is the program's name; argument n is token n.
class CommandLine {
 public:
  // The line is taken as a C string: it ends at its first NUL byte, if any.
  explicit CommandLine(std::string_view line);

  // The tokens after token 0, up to the end of the line. Every argument is non-empty.
  [[nodiscard]] std::size_t ArgumentCount() const;
  // Token n; empty when the line holds fewer tokens.
  [[nodiscard]] const std::string& Argument(std::size_t n) const;

 private:
  std::vector<std::string> tokens_;
};

}  // namespace libpath
