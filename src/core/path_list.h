#pragma once

#include <cstddef>
#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace libpath {

// What ends every entry of a search path but the last.
inline constexpr char kPathSeparator = ';';

// The entries of one search path value, in order; duplicates and empty entries allowed, never
// sorted. Entries are views: the texts they come from must outlive the list.
class PathList {
 public:
  PathList() = default;
  ~PathList();
  PathList(const PathList&) = delete;
  PathList& operator=(const PathList&) = delete;
  PathList(PathList&&) = delete;
  PathList& operator=(PathList&&) = delete;

  // False when memory runs out; the list is then as it was.
  [[nodiscard]] bool Append(std::string_view entry);
  // Drops the entries from `first` to the end.
  void Truncate(std::string_view* first) { count_ = static_cast<std::size_t>(first - entries_); }
  void Clear() { count_ = 0; }

  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] bool Empty() const { return count_ == 0; }
  [[nodiscard]] std::string_view* begin() { return entries_; }
  [[nodiscard]] std::string_view* end() { return entries_ + count_; }
  [[nodiscard]] const std::string_view* begin() const { return entries_; }
  [[nodiscard]] const std::string_view* end() const { return entries_ + count_; }
  [[nodiscard]] std::string_view& operator[](std::size_t index) { return entries_[index]; }
  [[nodiscard]] const std::string_view& operator[](std::size_t index) const {
    return entries_[index];
  }

 private:
  // Makes room for `count` entries in all; false when memory runs out.
  [[nodiscard]] bool Reserve(std::size_t count);

  std::string_view* entries_ = nullptr;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
};

// Fills `list` with the entries of `value`: every ";" ends an entry, and a final ";" adds no empty
// entry after it. False when memory runs out.
[[nodiscard]] bool SplitPathList(std::string_view value, PathList& list);

// The entries joined with ";". An empty list gives the empty text.
Result<Text> JoinPathList(const PathList& list);

}  // namespace libpath
