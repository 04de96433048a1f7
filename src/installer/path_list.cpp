#include "installer/path_list.h"

namespace libpath {

namespace {
constexpr char kSeparator = ';';
}  // namespace

void SplitPathList(std::string_view value, PathList& list) {
  list.clear();
  for (std::size_t separator = value.find(kSeparator); separator != std::string_view::npos;
       separator = value.find(kSeparator)) {
    list.push_back(value.substr(0, separator));
    value.remove_prefix(separator + 1);
  }
  if (!value.empty()) {
    list.push_back(value);
  }
}

std::string JoinPathList(const PathList& list) {
  std::size_t length = list.empty() ? 0 : list.size() - 1;
  for (const std::string_view entry : list) {
    length += entry.size();
  }
  std::string joined;
  joined.reserve(length);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) {
      joined += kSeparator;
    }
    joined += list[i];
  }
  return joined;
}

}  // namespace libpath
