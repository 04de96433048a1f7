#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/code_page_932.h"
#include "core/search_path_edit.h"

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

// What an edit gave as a text to compare: the new value, nothing, or where the edit failed, a
// text that names its error.
inline std::optional<std::string> Written(const EditResult& result) {
  if (result.Failed()) {
    return "(failed: " + std::string(result.GetError().className) + ")";
  }
  if (!result.Value()) {
    return std::nullopt;
  }
  return std::string(result.Value()->View());
}

}  // namespace libpath::testing
