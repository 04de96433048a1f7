#include "core/path_list.h"

#include <cstring>

namespace libpath {

void SplitPathList(std::string_view value, PathList& list) {
  list.clear();
  // One pass: each search starts where the last entry ended, so the value is never copied.
  std::size_t start = 0;
  for (std::size_t separator = value.find(kPathSeparator); separator != std::string_view::npos;
       separator = value.find(kPathSeparator, start)) {
    list.emplace_back(value.data() + start, separator - start);
    start = separator + 1;
  }
  if (start < value.size()) {
    list.emplace_back(value.data() + start, value.size() - start);
  }
}

std::string JoinPathList(const PathList& list) {
  std::size_t length = list.empty() ? 0 : list.size() - 1;
  for (const std::string_view entry : list) {
    length += entry.size();
  }
  // Filled in place between separators set beforehand: appending entry by entry costs several
  // times the copying itself.
  std::string joined(length, kPathSeparator);
  char* out = joined.data();
  for (const std::string_view entry : list) {
    if (!entry.empty()) {  // an empty view may have no data at all, which memcpy must not get
      std::memcpy(out, entry.data(), entry.size());
    }
    out += entry.size() + 1;
  }
  return joined;
}

}  // namespace libpath
