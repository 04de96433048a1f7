#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace libpath {

inline constexpr const char* kErrorReportTitle = "Application Error";
// MB_OK | MB_ICONSTOP | MB_TASKMODAL: a stop sign, one OK button, and the thread's windows
// disabled while it is shown.
inline constexpr std::uint32_t kErrorReportStyle = 0x2010;

// The text of the box that reports an error nothing caught: its class, the executable's file name,
// the offset of the raise site within the executable, and the message ended with a full stop.
std::string FormatErrorReport(std::string_view className, std::string_view modulePath,
                              std::uint32_t codeOffset, std::string_view message);

}  // namespace libpath
