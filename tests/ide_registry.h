#pragma once

#include <cstdint>

// The IDE's registry as a user sees it, stated by the tests apart from src/, so that a wrong key,
// value name or type in the code fails them.
namespace libpath::testing {

// Below HKEY_CURRENT_USER.
inline constexpr const char* kIdeKeyPath = "Software\\Borland\\Delphi\\2.0\\Library";
inline constexpr const char* kIdeValueName = "SearchPath";

// The registry's value types, numbered as Windows numbers them.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

}  // namespace libpath::testing
