#include <windows.h>

#include "system/ansi_conversion.h"

namespace libpath {

std::size_t WindowsAnsiConversion::ToAnsi(std::u16string_view units, char* ansi, std::size_t size) {
  // No flags: best-fit look-alikes and "?", as the ANSI registry functions convert. No units
  // make no bytes, and Windows calls that a failure, 0 too.
  return static_cast<std::size_t>(WideCharToMultiByte(
      CP_ACP, 0, reinterpret_cast<LPCWSTR>(units.data()), static_cast<int>(units.size()), ansi,
      static_cast<int>(size), nullptr, nullptr));
}

Result<WideText> WindowsAnsiConversion::ToUtf16(std::string_view ansi) {
  const int length = ansi.empty() ? 0
                                  : MultiByteToWideChar(CP_ACP, 0, ansi.data(),
                                                        static_cast<int>(ansi.size()), nullptr, 0);
  Result<WideText> text = WideText::OfLength(static_cast<std::size_t>(length));
  if (!text.Failed() && length > 0) {
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                        reinterpret_cast<LPWSTR>(text.Value().Data()), length);
  }
  return text;
}

}  // namespace libpath
