#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How search paths split, join and match, written apart from the code under test so that
// property tests and fuzz targets can check it. Single-byte code pages only.
namespace libpath::testing {

// The entries as the text splits at every ";": n separators give n + 1 entries.
inline std::vector<std::string> RawEntries(std::string_view value) {
  std::vector<std::string> entries(1);
  for (const char c : value) {
    if (c == ';') {
      entries.emplace_back();
    } else {
      entries.back() += c;
    }
  }
  return entries;
}

// The entries of a list: as RawEntries, but a final ";" adds no empty entry after it.
inline std::vector<std::string> ListEntries(std::string_view value) {
  std::vector<std::string> entries = RawEntries(value);
  if (entries.back().empty()) {
    entries.pop_back();
  }
  return entries;
}

inline std::string Join(const std::vector<std::string>& entries) {
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    joined += (i == 0 ? "" : ";") + entries[i];
  }
  return joined;
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

// Where libpath.exe puts a directory: at the start, followed by ";" or the end.
inline bool BeginsWith(std::string_view value, std::string_view directory) {
  return SameIgnoringCase(value.substr(0, directory.size()), directory) &&
         (value.size() == directory.size() || value[directory.size()] == ';');
}

}  // namespace libpath::testing
