#include "core/search_path_removal.h"

#include <algorithm>

#include "core/names_directory.h"
#include "core/path_list.h"
#include "core/stands_first.h"

namespace libpath {

EditResult RemoveFromSearchPath(std::string_view oldValue, std::string_view directory,
                                const CodePage& codePage) {
  if (directory.empty()) {
    return NothingToWrite();  // it would stand first everywhere and never be gone
  }
  // Repeated, so that a second removal finds nothing left even of a directory that holds ";".
  std::string_view rest = oldValue;
  while (StandsFirst(rest, directory, codePage)) {
    rest.remove_prefix(std::min(rest.size(), directory.size() + 1));
  }

  PathList entries;
  if (!SplitPathList(rest, entries)) {
    return kOutOfMemory;
  }
  // The list leaves out the empty entry after a final ";" (and of an empty text); here it counts,
  // so that the kept entries joined with ";" are exactly the text without the removed ones.
  if ((rest.empty() || rest.back() == kPathSeparator) && !entries.Append({})) {
    return kOutOfMemory;
  }
  auto* const firstRemoved =
      std::remove_if(entries.begin(), entries.end(), NamesDirectory(directory, codePage));
  if (firstRemoved == entries.end() && rest.size() == oldValue.size()) {
    return NothingToWrite();
  }
  entries.Truncate(firstRemoved);
  return ToBeWritten(JoinPathList(entries));
}

}  // namespace libpath
