#include "core/path_list_edit.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/ascii_case.h"
#include "common/unit_bytes.h"
#include "core/path_list.h"

namespace libpath {
namespace {

// Tells the entries of a search path that name one directory: the same bytes, letters a to z in
// either case, double-byte characters whole. Both edits match entries by it.
class NamesDirectory {
 public:
  NamesDirectory(std::string_view directory, const Encoding& encoding)
      : directory_(directory), encoding_(encoding) {}

  bool operator()(std::string_view entry) const {
    return EqualIgnoringAsciiCase(entry, directory_, encoding_);
  }

  // Plain loops rather than the standard algorithms, which are unrolled four times over: the
  // images have little room.

  // The first entry that names the directory, or `end`.
  std::string_view* FirstIn(std::string_view* begin, std::string_view* end) const {
    while (begin != end && !(*this)(*begin)) {
      ++begin;
    }
    return begin;
  }
  // Drops the entries that name the directory, the others kept in order; gives the new end.
  std::string_view* RemoveFrom(std::string_view* begin, std::string_view* end) const {
    std::string_view* kept = begin;
    for (; begin != end; ++begin) {
      if (!(*this)(*begin)) {
        *kept++ = *begin;
      }
    }
    return kept;
  }

 private:
  std::string_view directory_;
  const Encoding& encoding_;
};

// True when the search path `value` begins with `directory` (letters a to z in any case) followed
// by ";" or by its end: where PutDirectoryFirst puts a directory. Also true for a directory that
// holds ";" and so spans several entries, which no single entry can name.
bool StandsFirst(std::string_view value, std::string_view directory, const Encoding& encoding) {
  return value.size() >= directory.size() &&
         (value.size() == directory.size() || value[directory.size()] == kPathSeparator) &&
         NamesDirectory(directory, encoding)(value.substr(0, directory.size()));
}

}  // namespace

ValueToWrite ToBeWritten(Result<Text> newValue) {
  if (newValue.Failed()) {
    return newValue.GetError();
  }
  return std::optional<Text>(std::move(newValue.Value()));
}

std::string_view NormaliseDirectory(std::string_view directory, const Encoding& encoding) {
  constexpr std::size_t kDriveRootLength = 3;
  // The caller's characters: bytes, or a Unicode caller's units.
  const std::size_t length = encoding.IsUnitBytes() ? Utf16Length(directory) : directory.size();
  if (length > kDriveRootLength && directory.back() == '\\' &&
      encoding.EndsWithWholeCharacter(directory)) {
    directory.remove_suffix(1);
  }
  return directory;
}

ValueToWrite PutDirectoryFirst(std::string_view oldValue, std::string_view directory,
                               const Encoding& encoding) {
  if (StandsFirst(oldValue, directory, encoding)) {
    return NothingToWrite();
  }
  PathList list;
  if (!SplitPathList(oldValue, list)) {
    return kOutOfMemory;
  }

  auto* const match = NamesDirectory(directory, encoding).FirstIn(list.begin(), list.end());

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

ValueToWrite TakeDirectoryOut(std::string_view oldValue, std::string_view directory,
                              const Encoding& encoding) {
  if (directory.empty()) {
    return NothingToWrite();  // it would stand first everywhere and never be gone
  }
  // Repeated, so that a second removal finds nothing left even of a directory that holds ";".
  std::string_view rest = oldValue;
  while (StandsFirst(rest, directory, encoding)) {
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
      NamesDirectory(directory, encoding).RemoveFrom(entries.begin(), entries.end());
  if (firstRemoved == entries.end() && rest.size() == oldValue.size()) {
    return NothingToWrite();
  }
  entries.Truncate(firstRemoved);
  return ToBeWritten(JoinPathList(entries));
}

}  // namespace libpath
