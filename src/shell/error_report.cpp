#include "shell/error_report.h"

namespace libpath {
namespace {

constexpr std::size_t kModuleNameLimit = 63;

std::string HexDigits(std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex(8, '0');
  for (auto digit = hex.rbegin(); digit != hex.rend(); ++digit, value >>= 4U) {
    *digit = kDigits[value & 0xFU];
  }
  return hex;
}

}  // namespace

std::string FormatErrorReport(std::string_view className, std::string_view modulePath,
                              std::uint32_t codeOffset, std::string_view message) {
  const std::size_t lastBackslash = modulePath.rfind('\\');
  const std::string_view moduleName =
      modulePath.substr(lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1)
          .substr(0, kModuleNameLimit);
  const bool addFullStop = !message.empty() && message.back() != '.';

  std::string text = "Exception ";
  text.append(className)
      .append(" in module ")
      .append(moduleName)
      .append(" at ")
      .append(HexDigits(codeOffset))
      .append(".\n")
      .append(message)
      .append(addFullStop ? "." : "");
  return text;
}

}  // namespace libpath
