#include <windows.h>

#include "system/ansi_to_utf16.h"

namespace libpath {

Result<WideText> WindowsAnsiToUtf16::Convert(std::string_view ansi) {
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
