#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How search paths split, join and match, written apart from the code under test so that
// property tests and fuzz targets can check it. Single-byte code pages only, or UTF-16 units:
// each takes a text of either kind (a string or a view of char or of char16_t), a character at a
// time.
namespace libpath::testing {

template <typename String>
using CharOf = typename String::value_type;

// The entries as the text splits at every ";": n separators give n + 1 entries.
template <typename String>
std::vector<std::basic_string<CharOf<String>>> RawEntries(const String& value) {
  std::vector<std::basic_string<CharOf<String>>> entries(1);
  for (const auto c : value) {
    if (c == ';') {
      entries.emplace_back();
    } else {
      entries.back() += c;
    }
  }
  return entries;
}

// The entries of a list: as RawEntries, but a final ";" adds no empty entry after it.
template <typename String>
std::vector<std::basic_string<CharOf<String>>> ListEntries(const String& value) {
  auto entries = RawEntries(value);
  if (entries.back().empty()) {
    entries.pop_back();
  }
  return entries;
}

template <typename Char>
std::basic_string<Char> Join(const std::vector<std::basic_string<Char>>& entries) {
  std::basic_string<Char> joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      joined += Char{';'};
    }
    joined += entries[i];
  }
  return joined;
}

template <typename Left, typename Right>
bool SameIgnoringCase(const Left& a, const Right& b) {
  const auto upper = [](auto c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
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
template <typename Value, typename Directory>
bool BeginsWith(const Value& value, const Directory& directory) {
  const std::basic_string_view<CharOf<Value>> text(value);
  return SameIgnoringCase(text.substr(0, directory.size()), directory) &&
         (text.size() == directory.size() || text[directory.size()] == ';');
}

}  // namespace libpath::testing
