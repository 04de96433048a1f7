// The edits of a Unicode caller's search path: UTF-16 units carried through PutDirectoryFirst and
// TakeDirectoryOut as unit bytes behave as the same edits made on the units themselves, and
// every text comes back from its bytes unit for unit. The input is UTF-16, two bytes a unit with
// the low byte first (an odd last byte is left out), any units, lone surrogates included: the
// directory, one unit 0, then the old value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/encoding.h"
#include "common/unit_bytes.h"
#include "core/path_list_edit.h"
#include "path_list_edit_properties.h"

namespace {

using libpath::testing::Require;

libpath::testing::RoundTripCount roundTrips;

std::string BytesOf(std::u16string_view units) {
  const libpath::Result<libpath::Text> bytes = libpath::UnitBytesOfUtf16(units);
  Require(!bytes.Failed());
  return std::string(bytes.Value().View());
}

std::u16string UnitsOf(std::string_view bytes) {
  const libpath::Result<libpath::WideText> units = libpath::Utf16OfUnitBytes(bytes);
  Require(!units.Failed());
  return std::u16string(units.Value().View());
}

// Every unit comes back from its bytes, and no unit from 0x80 up has a byte below 0x80, where
// ';', '\' and the letters stand.
void CheckUnitBytes(std::u16string_view units) {
  const std::string bytes = BytesOf(units);
  Require(UnitsOf(bytes) == units);
  const auto isAscii = [](auto c) { return c >= 0 && c < 0x80; };
  Require(std::count_if(bytes.begin(), bytes.end(), isAscii) ==
          std::count_if(units.begin(), units.end(), isAscii));
}

// What a Unicode caller's call does with the directory and the value: both as bytes, the
// directory normalised, the edit made on unit bytes, the new value back as
// units. Its bytes hold whole units only, each made from a unit of the directory or the value.
auto WideEdit(libpath::DirectoryEdit edit, std::u16string_view directory) {
  return [edit, directory](std::u16string_view oldValue) -> std::optional<std::u16string> {
    const std::string directoryBytes = BytesOf(directory);
    const libpath::Encoding unitBytes = libpath::Encoding::UnitBytes();
    const libpath::ValueToWrite result =
        edit(BytesOf(oldValue), libpath::NormaliseDirectory(directoryBytes, unitBytes), unitBytes);
    Require(!result.Failed());
    if (!result.Value()) {
      return std::nullopt;
    }
    const std::string_view written = result.Value()->View();
    std::u16string units = UnitsOf(written);
    Require(BytesOf(units) == written);
    return units;
  };
}

// The directory as the edits take it: one trailing backslash dropped from a directory longer
// than three units.
std::u16string_view Normalised(std::u16string_view directory) {
  if (directory.size() > 3 && directory.back() == u'\\') {
    directory.remove_suffix(1);
  }
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string input(size / 2, u'\0');
  for (std::size_t index = 0; index < input.size(); ++index) {
    input[index] = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8U));
  }
  CheckUnitBytes(input);

  const std::u16string_view units = input;
  const std::size_t split = units.find(u'\0');
  if (split == std::u16string_view::npos || split == 0) {
    return 0;  // the directory is never empty
  }
  const std::u16string_view directory = units.substr(0, split);
  const std::u16string_view oldValue = units.substr(split + 1);
  const auto putFirst = WideEdit(libpath::PutDirectoryFirst, directory);
  const auto takeOut = WideEdit(libpath::TakeDirectoryOut, directory);
  libpath::testing::CheckTakeDirectoryOut(oldValue, Normalised(directory), putFirst, takeOut,
                                          roundTrips);
  libpath::testing::CheckPutDirectoryFirst(oldValue, Normalised(directory), putFirst);
  return 0;
}
