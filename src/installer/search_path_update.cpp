#include "installer/search_path_update.h"

#include <algorithm>
#include <iterator>

#include "common/ascii_case.h"
#include "installer/path_list.h"

namespace libpath {

std::optional<std::string> UpdateSearchPath(std::string_view oldValue, std::string_view directory) {
  PathList list;
  SplitPathList(oldValue, list);

  const auto match = std::find_if(list.begin(), list.end(), [directory](std::string_view entry) {
    return EqualIgnoringAsciiCase(entry, directory);
  });

  if (match == list.begin() && match != list.end()) {
    return std::nullopt;
  }
  if (match == list.end()) {
    // The old value is kept as read, empty entries and a final ";" included.
    std::string newValue;
    newValue.reserve(directory.size() + 1 + oldValue.size());
    newValue.append(directory).append(1, ';').append(oldValue);
    return newValue;
  }
  // Moving the match to the front shifts the entries before it back by one place; the inserted
  // entry is the directory text itself, whatever the case of the entry it replaces.
  std::rotate(list.begin(), match, std::next(match));
  list.front() = directory;
  return JoinPathList(list);
}

}  // namespace libpath
