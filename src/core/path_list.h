#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace libpath {

// What ends every entry of a search path but the last.
inline constexpr char kPathSeparator = ';';

// The entries of one search path value, in order; duplicates and empty entries allowed, never
// sorted. Entries are views: the texts they come from must outlive the list.
using PathList = std::vector<std::string_view>;

// Fills `list` with the entries of `value`: every ";" ends an entry, and a final ";" adds no empty
// entry after it.
void SplitPathList(std::string_view value, PathList& list);

// The entries joined with ";". An empty list gives the empty text.
std::string JoinPathList(const PathList& list);

}  // namespace libpath
