#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/code_page_932.h"

namespace libpath::testing {

// One case of an edit of a search path for a directory: what it is handed and what it gives.
struct DirectoryEditCase {
  std::string oldValue;
  std::string directory;
  std::optional<std::string> newValue;
  bool doubleByte = false;  // in code page 932 rather than a single-byte one

  [[nodiscard]] CodePage Page() const { return doubleByte ? CodePage932() : CodePage(); }
};

inline void PrintTo(const DirectoryEditCase& edit, std::ostream* out) {
  *out << "old value \"" << edit.oldValue << "\", directory \"" << edit.directory << "\"";
}

}  // namespace libpath::testing
