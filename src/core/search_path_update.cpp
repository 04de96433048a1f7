#include "core/search_path_update.h"

#include <algorithm>
#include <iterator>

#include "core/names_directory.h"
#include "core/path_list.h"
#include "core/stands_first.h"

namespace libpath {

EditResult UpdateSearchPath(std::string_view oldValue, std::string_view directory,
                            const CodePage& codePage) {
  if (StandsFirst(oldValue, directory, codePage)) {
    return NothingToWrite();
  }
  PathList list;
  if (!SplitPathList(oldValue, list)) {
    return kOutOfMemory;
  }

  auto* const match = std::find_if(list.begin(), list.end(), NamesDirectory(directory, codePage));

  if (match == list.end()) {
    // The old value is kept as read, empty entries and a final ";" included.
    return ToBeWritten(Text::Concatenate({directory, {&kPathSeparator, 1}, oldValue}));
  }
  // Removing the match and inserting the directory at the front shifts only the entries before
  // the match, by one place. The entry is written as the directory text itself, whatever its own
  // letter case.
  std::move_backward(list.begin(), match, std::next(match));
  list[0] = directory;
  return ToBeWritten(JoinPathList(list));
}

}  // namespace libpath
