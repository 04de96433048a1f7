#pragma once

#include "common/encoding.h"

namespace libpath::testing {

// The lead bytes of Japanese Shift-JIS, code page 932: 0x81 to 0x9F and 0xE0 to 0xFC. Its second
// bytes run from 0x40 to 0xFC and so include the backslash and the letters.
inline Encoding CodePage932() {
  return Encoding::WithLeadBytes([](unsigned char code) {
    return (code >= 0x81 && code <= 0x9F) || (code >= 0xE0 && code <= 0xFC);
  });
}

}  // namespace libpath::testing
