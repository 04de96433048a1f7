// Properties of the search path update that hold for every old value and directory. The input is
// the directory, one NUL byte, then the old value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page_932.h"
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

  const libpath::CodePage singleByte;
  const std::optional<std::string> newValue =
      libpath::UpdateSearchPath(oldValue, directory, singleByte);
  const std::vector<std::string> entries = Entries(oldValue);
  std::size_t match = 0;
  while (match < entries.size() && !SameIgnoringCase(entries[match], directory)) {
    ++match;
  }

  // Nothing is written exactly when the old value begins with the directory and a ";" or its end;
  // for a directory without ";", exactly when the first entry names it.
  const bool standsFirst =
      SameIgnoringCase(oldValue.substr(0, directory.size()), directory) &&
      (oldValue.size() == directory.size() || oldValue[directory.size()] == ';');
  Require(newValue.has_value() != standsFirst);
  if (directory.find(';') == std::string_view::npos) {
    Require(standsFirst == (!entries.empty() && match == 0));
  }

  // In a double-byte code page, text without lead bytes is treated exactly as before, and a
  // written value still starts with the directory.
  const libpath::CodePage doubleByte = libpath::testing::CodePage932();
  const std::optional<std::string> doubleByteValue =
      libpath::UpdateSearchPath(oldValue, directory, doubleByte);
  const std::string prefix = std::string(directory) + ';';
  if (doubleByteValue) {
    Require(doubleByteValue->compare(0, prefix.size(), prefix) == 0);
  }
  if (std::none_of(input.begin(), input.end(), [&](char c) { return doubleByte.IsLeadByte(c); })) {
    Require(doubleByteValue == newValue);
  }

  if (!newValue) {
    return 0;
  }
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

  // A second run writes nothing, whatever the directory holds.
  Require(!libpath::UpdateSearchPath(*newValue, directory, singleByte).has_value());
  return 0;
}
