#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cesu8.h"

namespace libpath::testing {

// The CESU-8 of the units, as a string; the test fails where memory runs out.
inline std::string BytesOf(std::u16string_view units) {
  const Result<Text> bytes = Cesu8OfUtf16(units);
  EXPECT_FALSE(bytes.Failed());
  return bytes.Failed() ? std::string() : std::string(bytes.Value().View());
}

// The units whose CESU-8 `bytes` is, likewise.
inline std::u16string UnitsOf(std::string_view bytes) {
  const Result<WideText> units = Utf16OfCesu8(bytes);
  EXPECT_FALSE(units.Failed());
  return units.Failed() ? std::u16string() : std::u16string(units.Value().View());
}

}  // namespace libpath::testing
