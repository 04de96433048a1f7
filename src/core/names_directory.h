#pragma once

#include <string_view>

#include "common/code_page.h"

namespace libpath {

// Tells the entries of a search path that name one directory: the same bytes, letters a to z in
// either case, double-byte characters whole. Both programs match entries by it.
class NamesDirectory {
 public:
  NamesDirectory(std::string_view directory, const CodePage& codePage)
      : directory_(directory), codePage_(codePage) {}

  bool operator()(std::string_view entry) const;

 private:
  std::string_view directory_;
  const CodePage& codePage_;
};

}  // namespace libpath
