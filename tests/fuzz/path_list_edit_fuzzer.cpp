// Properties of PutDirectoryFirst and TakeDirectoryOut that hold for every old value and directory.
// The input is the directory, one NUL byte, then the old value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page_932.h"
#include "core/path_list_edit.h"
#include "search_path_oracle.h"

namespace {

using libpath::testing::BeginsWith;
using libpath::testing::Join;
using libpath::testing::ListEntries;
using libpath::testing::RawEntries;
using libpath::testing::SameIgnoringCase;

void Require(bool property) {
  if (!property) {
    std::abort();
  }
}

// How many inputs checked that installing and removing gives the old value back; told at exit.
struct RoundTripCount {
  RoundTripCount() = default;
  ~RoundTripCount() { std::cerr << "round trips checked: " << count << '\n'; }
  RoundTripCount(const RoundTripCount&) = delete;
  RoundTripCount& operator=(const RoundTripCount&) = delete;
  RoundTripCount(RoundTripCount&&) = delete;
  RoundTripCount& operator=(RoundTripCount&&) = delete;
  std::size_t count = 0;
};
RoundTripCount roundTrips;

// What an edit gave: the new value, or nothing to write. It never runs out of memory here.
std::optional<std::string> Written(const libpath::ValueToWrite& result) {
  Require(!result.Failed());
  return result.Value() ? std::optional<std::string>(result.Value()->View()) : std::nullopt;
}

std::optional<std::string> TakeOut(std::string_view oldValue, std::string_view directory,
                                   const libpath::CodePage& codePage) {
  return Written(libpath::TakeDirectoryOut(oldValue, directory, codePage));
}

std::optional<std::string> PutFirst(std::string_view oldValue, std::string_view directory,
                                    const libpath::CodePage& codePage) {
  return Written(libpath::PutDirectoryFirst(oldValue, directory, codePage));
}

bool HasLeadBytes(std::string_view text, const libpath::CodePage& codePage) {
  return std::any_of(text.begin(), text.end(), [&](char c) { return codePage.IsLeadByte(c); });
}

void CheckTakeDirectoryOut(std::string_view oldValue, std::string_view directory) {
  const libpath::CodePage singleByte;
  const std::optional<std::string> newValue = TakeOut(oldValue, directory, singleByte);

  // The directory goes from the start as often as it stands there, then every entry that names
  // it; the other entries stay, byte for byte and in order.
  std::string_view rest = oldValue;
  while (BeginsWith(rest, directory)) {
    rest.remove_prefix(std::min(rest.size(), directory.size() + 1));
  }
  const std::vector<std::string> entries = RawEntries(rest);
  std::vector<std::string> kept;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
               [&](const std::string& entry) { return !SameIgnoringCase(entry, directory); });
  const bool names = rest.size() != oldValue.size() || kept.size() != entries.size();
  Require(newValue == (names ? std::optional<std::string>(Join(kept)) : std::nullopt));

  // Taking it out again writes nothing.
  if (newValue) {
    Require(!TakeOut(*newValue, directory, singleByte).has_value());
  }
  // Text without lead bytes is treated alike in a double-byte code page.
  const libpath::CodePage doubleByte = libpath::testing::CodePage932();
  if (!HasLeadBytes(oldValue, doubleByte) && !HasLeadBytes(directory, doubleByte)) {
    Require(TakeOut(oldValue, directory, doubleByte) == newValue);
  }
  // On a value that does not name the directory, installing then removing gives it back.
  if (!names) {
    const std::optional<std::string> installed = PutFirst(oldValue, directory, singleByte);
    Require(installed.has_value());
    Require(TakeOut(*installed, directory, singleByte) == oldValue);
    ++roundTrips.count;
  }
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
  CheckTakeDirectoryOut(oldValue, directory);

  const libpath::CodePage singleByte;
  const std::optional<std::string> newValue = PutFirst(oldValue, directory, singleByte);
  const std::vector<std::string> entries = ListEntries(oldValue);
  std::size_t match = 0;
  while (match < entries.size() && !SameIgnoringCase(entries[match], directory)) {
    ++match;
  }

  // Nothing is written exactly when the old value begins with the directory and a ";" or its end;
  // for a directory without ";", exactly when the first entry names it.
  const bool standsFirst = BeginsWith(oldValue, directory);
  Require(newValue.has_value() != standsFirst);
  if (directory.find(';') == std::string_view::npos) {
    Require(standsFirst == (!entries.empty() && match == 0));
  }

  // In a double-byte code page, text without lead bytes is treated exactly as before, and a
  // written value still starts with the directory.
  const libpath::CodePage doubleByte = libpath::testing::CodePage932();
  const std::optional<std::string> doubleByteValue = PutFirst(oldValue, directory, doubleByte);
  const std::string prefix = std::string(directory) + ';';
  if (doubleByteValue) {
    Require(doubleByteValue->compare(0, prefix.size(), prefix) == 0);
  }
  if (!HasLeadBytes(input, doubleByte)) {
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
    Require(*newValue == Join(expected));
  }

  // A second run writes nothing, whatever the directory holds.
  Require(!PutFirst(*newValue, directory, singleByte).has_value());
  return 0;
}
