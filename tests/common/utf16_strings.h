#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/unit_bytes.h"

namespace libpath::testing {

// The unit bytes of the units, as a string; the test fails where memory runs out.
inline std::string BytesOf(std::u16string_view units) {
  const Result<Text> bytes = UnitBytesOfUtf16(units);
  EXPECT_FALSE(bytes.Failed());
  return bytes.Failed() ? std::string() : std::string(bytes.Value().View());
}

// The units whose unit bytes are `bytes`, likewise.
inline std::u16string UnitsOf(std::string_view bytes) {
  const Result<WideText> units = Utf16OfUnitBytes(bytes);
  EXPECT_FALSE(units.Failed());
  return units.Failed() ? std::u16string() : std::u16string(units.Value().View());
}

}  // namespace libpath::testing
