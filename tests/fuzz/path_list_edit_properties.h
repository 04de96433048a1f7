#pragma once

// Properties of PutDirectoryFirst and TakeDirectoryOut that hold for every old value and
// directory, checked on text of either kind: bytes of a single-byte code page, or UTF-16 units
// carried through the edit as bytes. An edit is given bound to its directory, as a function of
// the old value that gives the new value or nothing to write.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search_path_oracle.h"

namespace libpath::testing {

inline void Require(bool property) {
  if (!property) {
    std::abort();
  }
}

template <typename Char>
using NewValue = std::optional<std::basic_string<Char>>;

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

// `directory` is the text that the edits put first and take out, once normalised.
template <typename Char, typename PutFirst, typename TakeOut>
NewValue<Char> CheckTakeDirectoryOut(std::basic_string_view<Char> oldValue,
                                     std::basic_string_view<Char> directory,
                                     const PutFirst& putFirst, const TakeOut& takeOut,
                                     RoundTripCount& roundTrips) {
  NewValue<Char> newValue = takeOut(oldValue);

  // The directory goes from the start as often as it stands there, then every entry that names
  // it; the other entries stay, character for character and in order.
  std::basic_string_view<Char> rest = oldValue;
  while (BeginsWith(rest, directory)) {
    rest.remove_prefix(std::min(rest.size(), directory.size() + 1));
  }
  const auto entries = RawEntries(rest);
  std::vector<std::basic_string<Char>> kept;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
               [&](const auto& entry) { return !SameIgnoringCase(entry, directory); });
  const bool names = rest.size() != oldValue.size() || kept.size() != entries.size();
  Require(newValue == (names ? NewValue<Char>(Join(kept)) : std::nullopt));

  // Taking it out again writes nothing.
  if (newValue) {
    Require(!takeOut(*newValue).has_value());
  }
  // On a value that does not name the directory, installing then removing gives it back.
  if (!names) {
    const NewValue<Char> installed = putFirst(oldValue);
    Require(installed.has_value());
    Require(takeOut(*installed) == NewValue<Char>(oldValue));
    ++roundTrips.count;
  }
  return newValue;
}

template <typename Char, typename PutFirst>
NewValue<Char> CheckPutDirectoryFirst(std::basic_string_view<Char> oldValue,
                                      std::basic_string_view<Char> directory,
                                      const PutFirst& putFirst) {
  NewValue<Char> newValue = putFirst(oldValue);
  const auto entries = ListEntries(oldValue);
  std::size_t match = 0;
  while (match < entries.size() && !SameIgnoringCase(entries[match], directory)) {
    ++match;
  }

  // Nothing is written exactly when the old value begins with the directory and a ";" or its end;
  // for a directory without ";", exactly when the first entry names it.
  const bool standsFirst = BeginsWith(oldValue, directory);
  Require(newValue.has_value() != standsFirst);
  if (directory.find(Char{';'}) == std::basic_string_view<Char>::npos) {
    Require(standsFirst == (!entries.empty() && match == 0));
  }
  if (!newValue) {
    return newValue;
  }
  std::basic_string<Char> prefix(directory);
  prefix += Char{';'};
  Require(newValue->compare(0, prefix.size(), prefix) == 0);

  if (match == entries.size()) {
    Require(*newValue == prefix + std::basic_string<Char>(oldValue));
  } else {
    // The matching entry moved to the front as the directory text; the others kept their order
    // and characters.
    auto expected = entries;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(match));
    expected.insert(expected.begin(), std::basic_string<Char>(directory));
    Require(*newValue == Join(expected));
  }

  // A second run writes nothing, whatever the directory holds.
  Require(!putFirst(*newValue).has_value());
  return newValue;
}

}  // namespace libpath::testing
