#pragma once

#include <string_view>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"

namespace libpath {

// The ANSI code page's text turned into UTF-16, as Windows turns it (MultiByteToWideChar).
class AnsiToUtf16 : public Interface {
 public:
  virtual Result<WideText> Convert(std::string_view ansi) = 0;
};

// MultiByteToWideChar in the ANSI code page that Windows runs with (ansi_to_utf16_windows.cpp).
class WindowsAnsiToUtf16 final : public AnsiToUtf16 {
 public:
  Result<WideText> Convert(std::string_view ansi) override;
};

}  // namespace libpath
