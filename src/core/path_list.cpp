#include "core/path_list.h"

#include <algorithm>

#include "runtime/heap.h"

namespace libpath {

PathList::~PathList() { FreeBytes(entries_); }

bool PathList::Reserve(std::size_t count) {
  if (count <= capacity_) {
    return true;
  }
  if (count > static_cast<std::size_t>(-1) / sizeof(std::string_view)) {
    return false;
  }
  auto* const entries =
      static_cast<std::string_view*>(AllocateBytes(count * sizeof(std::string_view)));
  if (entries == nullptr) {
    return false;
  }
  // String views are trivially copyable, and so live in raw memory as soon as they are copied
  // there.
  std::copy(entries_, entries_ + count_, entries);
  FreeBytes(entries_);
  entries_ = entries;
  capacity_ = count;
  return true;
}

bool PathList::Append(std::string_view entry) {
  if (count_ == capacity_ && !Reserve(capacity_ == 0 ? 8 : capacity_ * 2)) {
    return false;
  }
  entries_[count_++] = entry;
  return true;
}

bool SplitPathList(std::string_view value, PathList& list) {
  list.Clear();
  // One pass: each search starts where the last entry ended, so the value is never copied. The
  // list grows as it goes; counting the entries first to size it once costs more than it saves.
  // Views are only ever cut at their front, so no step can throw a range error.
  std::string_view rest = value;
  for (std::size_t separator = rest.find(kPathSeparator); separator != std::string_view::npos;
       separator = rest.find(kPathSeparator)) {
    if (!list.Append(rest.substr(0, separator))) {
      return false;
    }
    rest.remove_prefix(separator + 1);
  }
  return rest.empty() || list.Append(rest);
}

Result<Text> JoinPathList(const PathList& list) {
  std::size_t length = list.Empty() ? 0 : list.Count() - 1;
  for (const std::string_view entry : list) {
    length += entry.size();
  }
  // Allocated once at its final length and filled in place: growing it entry by entry costs
  // several times the copying itself.
  Result<Text> joined = Text::OfLength(length);
  if (joined.Failed()) {
    return joined;
  }
  char* out = joined.Value().Data();
  for (std::size_t index = 0; index < list.Count(); ++index) {
    if (index > 0) {
      *out++ = kPathSeparator;
    }
    out = std::copy(list[index].begin(), list[index].end(), out);
  }
  return joined;
}

}  // namespace libpath
