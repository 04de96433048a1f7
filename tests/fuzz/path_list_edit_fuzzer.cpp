// Properties of PutDirectoryFirst and TakeDirectoryOut that hold for every old value and directory.
// The input is the directory, one NUL byte, then the old value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/code_page_932.h"
#include "core/path_list_edit.h"
#include "path_list_edit_properties.h"

namespace {

using libpath::testing::Require;

libpath::testing::RoundTripCount roundTrips;

// What an edit gave: the new value, or nothing to write. It never runs out of memory here.
std::optional<std::string> Written(const libpath::ValueToWrite& result) {
  Require(!result.Failed());
  return result.Value() ? std::optional<std::string>(result.Value()->View()) : std::nullopt;
}

// The edit for `directory` in `encoding`, as a function of the old value.
auto Bound(libpath::DirectoryEdit edit, std::string_view directory,
           const libpath::Encoding& encoding) {
  return [=, &encoding](std::string_view oldValue) {
    return Written(edit(oldValue, directory, encoding));
  };
}

bool HasLeadBytes(std::string_view text, const libpath::Encoding& encoding) {
  return std::any_of(text.begin(), text.end(), [&](char c) { return encoding.IsLeadByte(c); });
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
  const libpath::Encoding singleByte;
  const libpath::Encoding doubleByte = libpath::testing::CodePage932();
  const auto putFirst = Bound(libpath::PutDirectoryFirst, directory, singleByte);
  const auto takeOut = Bound(libpath::TakeDirectoryOut, directory, singleByte);

  const std::optional<std::string> removed =
      libpath::testing::CheckTakeDirectoryOut(oldValue, directory, putFirst, takeOut, roundTrips);
  const std::optional<std::string> newValue =
      libpath::testing::CheckPutDirectoryFirst(oldValue, directory, putFirst);

  // In a double-byte code page, text without lead bytes is treated exactly as in a single-byte
  // one, and a written value still starts with the directory.
  const bool hasLeadBytes = HasLeadBytes(input, doubleByte);
  if (!hasLeadBytes) {
    Require(Bound(libpath::TakeDirectoryOut, directory, doubleByte)(oldValue) == removed);
  }
  const std::optional<std::string> doubleByteValue =
      Bound(libpath::PutDirectoryFirst, directory, doubleByte)(oldValue);
  const std::string prefix = std::string(directory) + ';';
  if (doubleByteValue) {
    Require(doubleByteValue->compare(0, prefix.size(), prefix) == 0);
  }
  if (!hasLeadBytes) {
    Require(doubleByteValue == newValue);
  }
  return 0;
}
