// Properties of the search path update that hold for every old value and directory. The input is
// the directory, one NUL byte, then the old value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/search_path_update.h"

namespace {

void Require(bool property) {
  if (!property) {
    std::abort();
  }
}

// Written apart from the code under test: entries end at every ";", and a final ";" adds none.
std::vector<std::string> Entries(std::string_view value) {
  std::vector<std::string> entries;
  std::string entry;
  for (const char c : value) {
    if (c == ';') {
      entries.push_back(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  if (!entry.empty()) {
    entries.push_back(entry);
  }
  return entries;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  if (split == std::string_view::npos || split == 0) {
    return 0;  // the directory is never empty
  }
  const std::string_view directory = input.substr(0, split);
  const std::string_view oldValue = input.substr(split + 1);

  const std::optional<std::string> newValue = libpath::UpdateSearchPath(oldValue, directory);
  const std::vector<std::string> entries = Entries(oldValue);
  std::size_t match = 0;
  while (match < entries.size() && !SameIgnoringCase(entries[match], directory)) {
    ++match;
  }

  // Nothing is written exactly when the first entry names the directory.
  const bool firstEntryMatches = !entries.empty() && match == 0;
  Require(newValue.has_value() != firstEntryMatches);
  if (!newValue) {
    return 0;
  }
  const std::string prefix = std::string(directory) + ';';
  Require(newValue->compare(0, prefix.size(), prefix) == 0);

  if (match == entries.size()) {
    Require(*newValue == prefix + std::string(oldValue));
  } else {
    // The matching entry moved to the front as the directory text; the others kept their order
    // and bytes.
    std::vector<std::string> expected = entries;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(match));
    expected.insert(expected.begin(), std::string(directory));
    std::string joined = expected[0];
    for (std::size_t i = 1; i < expected.size(); ++i) {
      joined += ';' + expected[i];
    }
    Require(*newValue == joined);
  }

  if (directory.find(';') == std::string_view::npos) {
    Require(!libpath::UpdateSearchPath(*newValue, directory).has_value());
  }
  return 0;
}
