#pragma once

namespace libpath {

// Where a search path is kept: a key below HKEY_CURRENT_USER and its value, both names in the
// caller's encoding (the ANSI code page, or bytes of UTF-16 for a Unicode
// caller: common/utf16_bytes.h).
struct SearchPathLocation {
  const char* keyPath;
  const char* valueName;
};

// The Delphi 2.0 IDE's key and its value, which the programs edit. Arrays, each one object in
// the images, where a pointer's text would be copied into every object file that uses it.
// NOLINTBEGIN(*-avoid-c-arrays)
inline constexpr char kLibraryKeyPath[] = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr char kSearchPathValueName[] = "SearchPath";
// NOLINTEND(*-avoid-c-arrays)
inline constexpr SearchPathLocation kDelphi2SearchPath{kLibraryKeyPath, kSearchPathValueName};

// True for the 2.0 value in any letter case of a to z, as the registry finds it.
bool IsDelphi2SearchPath(const SearchPathLocation& location);

}  // namespace libpath
