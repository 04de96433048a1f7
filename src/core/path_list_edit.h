#pragma once

#include <optional>
#include <string_view>

#include "common/encoding.h"
#include "common/error.h"
#include "common/text.h"

namespace libpath {

// What an edit of a search path gives: the new value to write, nothing when nothing is to be
// written, or the error that kept it from being made.
using ValueToWrite = Result<std::optional<Text>>;
inline ValueToWrite NothingToWrite() { return std::optional<Text>(); }
// A new value that is to be written, or the error that kept it from being made.
ValueToWrite ToBeWritten(Result<Text> newValue);

// Gives the new search path made from `oldValue` for `directory`: PutDirectoryFirst or
// TakeDirectoryOut.
using DirectoryEdit = ValueToWrite (*)(std::string_view oldValue, std::string_view directory,
                                       const Encoding& encoding);

// Drops one trailing backslash from a directory longer than three characters, so that "C:\Lib\"
// becomes "C:\Lib" while a drive root such as "C:\" keeps its backslash. Characters are bytes,
// or for a Unicode caller's text UTF-16 units (Encoding::UnitBytes). A last byte that is the
// second half of a double-byte character is no backslash. Gives a part of `directory`.
std::string_view NormaliseDirectory(std::string_view directory, const Encoding& encoding);

// An entry names a directory when it has the same bytes but for the case of the letters a to z,
// double-byte characters whole; a directory stands first where the value begins with it, so
// named, followed by ";" or by its end.

// Puts `directory` first in the search path `oldValue`: an entry that names it moves to the
// front, and a directory not listed yet goes in front of the old value. Gives nothing when the
// directory already stands first, else the new value to write. Fails only for lack of memory.
ValueToWrite PutDirectoryFirst(std::string_view oldValue, std::string_view directory,
                               const Encoding& encoding);

// Takes `directory` out of the search path `oldValue`. Every entry that names it goes with one
// ";" beside it: the one after it, or before it for the last entry. A directory that holds ";"
// goes where it stands first, which is where PutDirectoryFirst puts it. Every other entry keeps
// its bytes and its order, empty ones and a final ";" included. Gives nothing when nothing
// matches, else the new value, which may be empty. Fails only for lack of memory.
ValueToWrite TakeDirectoryOut(std::string_view oldValue, std::string_view directory,
                              const Encoding& encoding);

}  // namespace libpath
