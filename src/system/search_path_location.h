#pragma once

namespace libpath {

// Where a search path is kept: a key below HKEY_CURRENT_USER and its value, both names in the
// caller's encoding (the ANSI code page, or unit bytes for a Unicode caller: common/unit_bytes.h).
struct SearchPathLocation {
  const char* keyPath;
  const char* valueName;
};

// The Delphi 2.0 IDE's key and its value, which the programs edit. Arrays, each one object in
// the images, where a pointer's text would be copied into every object file that uses it.
// NOLINTBEGIN(*-avoid-c-arrays)
inline constexpr char kLibraryKeyPathText[] = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr char kSearchPathValueNameText[] = "SearchPath";
// NOLINTEND(*-avoid-c-arrays)
inline constexpr const char* kLibraryKeyPath = &kLibraryKeyPathText[0];
inline constexpr const char* kSearchPathValueName = &kSearchPathValueNameText[0];
inline constexpr SearchPathLocation kDelphi2SearchPath{kLibraryKeyPath, kSearchPathValueName};

// True for the 2.0 value in any letter case of a to z, as the registry finds it.
bool IsDelphi2SearchPath(const SearchPathLocation& location);

}  // namespace libpath
