#pragma once

#include <cstddef>
#include <string_view>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"

namespace libpath {

// Text converted between the ANSI code page that Windows runs with and UTF-16, as Windows
// converts it.
class AnsiConversion : public Interface {
 public:
  // The units as bytes of the code page, as the ANSI registry functions of Windows NT read a
  // value: a unit that it lacks becomes "?" or a look-alike. Writes them to `ansi`, at most `size`
  // bytes, unless it is null; the count of bytes, with `ansi` null the count needed.
  virtual std::size_t ToAnsi(std::u16string_view units, char* ansi, std::size_t size) = 0;
  virtual Result<WideText> ToUtf16(std::string_view ansi) = 0;
};

// WideCharToMultiByte and MultiByteToWideChar in the ANSI code page (ansi_conversion_windows.cpp).
class WindowsAnsiConversion final : public AnsiConversion {
 public:
  std::size_t ToAnsi(std::u16string_view units, char* ansi, std::size_t size) override;
  Result<WideText> ToUtf16(std::string_view ansi) override;
};

}  // namespace libpath
