#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/code_page.h"
#include "common/error.h"
#include "common/text.h"
#include "core/search_path_lock.h"
#include "store/registry_functions.h"

namespace libpath {

inline constexpr const char* kLibraryKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kSearchPathValueName = "SearchPath";
// How long a run waits for another one to finish its edit before it goes on regardless.
inline constexpr std::uint32_t kSearchPathLockTimeoutMs = 30000;

// What an edit of the search path gives: the new value to write, nothing when nothing is to be
// written, or the error that kept it from being made.
using EditResult = Result<std::optional<Text>>;
inline EditResult NothingToWrite() { return std::optional<Text>(); }

// A new value that is to be written, or the error that kept it from being made.
EditResult ToBeWritten(Result<Text> newValue);

// Gives the new search path made from `oldValue` for `directory`.
using DirectoryEdit = EditResult (*)(std::string_view oldValue, std::string_view directory,
                                     const CodePage& codePage);

// How an edit of the search path ended when no error stopped it: done, whether it wrote or there
// was nothing to write, or not begun, since the IDE's key is missing or may not be written.
enum class EditEnd { Done, NoLibraryKey };

// Applies `edit` for the directory given on the command line, normalised, to the IDE's library
// search path below the current user's root, holding `lock` from before the read until the key
// is closed, and writes what it gives, if anything. A missing or locked key ends it, creating
// nothing. Gives the error of a failed read or write, or of running out of memory, once the key
// is closed and the lock released.
Result<EditEnd> EditSearchPath(std::string_view directoryArgument, DirectoryEdit edit,
                               const CodePage& codePage, RegistryFunctions& registryFunctions,
                               SearchPathLock& lock);

// The error that ended an edit, if any: what a program reports.
inline MaybeError ErrorOf(const Result<EditEnd>& end) {
  return end.Failed() ? MaybeError(end.GetError()) : std::nullopt;
}

}  // namespace libpath
