#pragma once

#include <cstdint>
#include <ostream>

// The IDE's registry as a user sees it, stated by the tests apart from src/, so that a wrong key,
// value name or type in the code fails them.
namespace libpath::testing {

// Below HKEY_CURRENT_USER.
inline constexpr const char* kIdeKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kIdeValueName = "SearchPath";

// A search path that the library edits: its key, its value, and a name for the tests that run
// on it.
struct IdeSearchPath {
  const char* name;
  const char* keyPath;
  const char* valueName;
};

// The 2.0 IDE's, which the programs edit, and a later version's, whose value name holds a blank.
inline constexpr IdeSearchPath kDelphi2{"Delphi2", kIdeKeyPath, kIdeValueName};
inline constexpr IdeSearchPath kDelphi3{"Delphi3", "Software\\Borland\\Delphi\\3.0\\Library",
                                        "Search Path"};

inline void PrintTo(const IdeSearchPath& ide, std::ostream* out) { *out << ide.name; }

// The registry's value types, numbered as Windows numbers them.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

}  // namespace libpath::testing
