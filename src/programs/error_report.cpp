#include "programs/error_report.h"

#include <algorithm>
#include <array>

namespace libpath {
namespace {

constexpr std::size_t kModuleNameLimit = 63;
constexpr std::size_t kHexDigitCount = 8;

// The offset as 8 upper-case hexadecimal digits; a null raise site stays 00000000.
std::array<char, kHexDigitCount> CodeOffsetDigits(const Error& error, std::uintptr_t moduleBase) {
  const auto address = reinterpret_cast<std::uintptr_t>(error.raiseAddress);
  auto offset = static_cast<std::uint32_t>(address == 0 ? 0 : address - moduleBase);
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::array<char, kHexDigitCount> hex{};
  for (auto digit = hex.rbegin(); digit != hex.rend(); ++digit, offset >>= 4U) {
    *digit = kDigits[offset & 0xFU];
  }
  return hex;
}

}  // namespace

Result<Text> FormatErrorReport(const Error& error, std::string_view modulePath,
                               std::uintptr_t moduleBase) {
  const std::size_t lastBackslash = modulePath.rfind('\\');
  const std::string_view moduleName =
      modulePath.substr(lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1)
          .substr(0, kModuleNameLimit);
  const std::array<char, kHexDigitCount> offset = CodeOffsetDigits(error, moduleBase);

  const ErrorMessage message = MessageOf(error);
  return Text::Concatenate({"Exception ",
                            error.className,
                            " in module ",
                            moduleName,
                            " at ",
                            {offset.data(), offset.size()},
                            ".\n",
                            message.before,
                            message.argument,
                            message.after,
                            message.fullStop});
}

}  // namespace libpath
