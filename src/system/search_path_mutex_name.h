#pragma once

#include <array>

#include "system/search_path_location.h"

namespace libpath {

// The mutex of the 2.0 value in the user's session.
inline constexpr const char* kSessionMutexName = "Local\\libpath.SearchPath";

// The names of the mutex that guards one search path: in the user's session, and the same name
// where the system has one namespace and no "Local\" in it. The 2.0 value keeps the mutex that
// every earlier release takes, so that old and new callers of it exclude each other. Any other
// value's name adds a hash of the bytes of its key path and value name, the letters a to z
// folded as in the entries: the same value with a to z in any case shares one mutex, other
// values take others, and the name stays short whatever the length of the path and free of its
// backslashes. The library's ANSI calls hash their names in unit bytes, as its wide calls do
// (ansi_names_mutex_lock.h).
class SearchPathMutexName {
 public:
  explicit SearchPathMutexName(const SearchPathLocation& location);

  [[nodiscard]] const char* InSession() const { return name_.data(); }
  [[nodiscard]] const char* InSingleNamespace() const;

 private:
  // "Local\libpath.SearchPath." and 8 hex digits, with its NUL.
  std::array<char, 34> name_{};
};

}  // namespace libpath
