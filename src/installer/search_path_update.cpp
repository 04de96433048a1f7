#include "installer/search_path_update.h"

#include <algorithm>
#include <iterator>

#include "common/ascii_case.h"
#include "core/path_list.h"
#include "core/stands_first.h"

namespace libpath {

std::optional<std::string> UpdateSearchPath(std::string_view oldValue, std::string_view directory,
                                            const CodePage& codePage) {
  if (StandsFirst(oldValue, directory, codePage)) {
    return std::nullopt;
  }
  PathList list;
  SplitPathList(oldValue, list);

  const auto match =
      std::find_if(list.begin(), list.end(), [directory, &codePage](std::string_view entry) {
        return EqualIgnoringAsciiCase(entry, directory, codePage);
      });

  if (match == list.end()) {
    // The old value is kept as read, empty entries and a final ";" included.
    std::string newValue;
    newValue.reserve(directory.size() + 1 + oldValue.size());
    newValue.append(directory).append(1, kPathSeparator).append(oldValue);
    return newValue;
  }
  // Removing the match and inserting the directory at the front shifts only the entries before
  // the match, by one place. The entry is written as the directory text itself, whatever its own
  // letter case.
  std::move_backward(list.begin(), match, std::next(match));
  list.front() = directory;
  return JoinPathList(list);
}

}  // namespace libpath
