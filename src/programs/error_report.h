#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace libpath {

inline constexpr const char* kErrorReportTitle = "Application Error";
// MB_OK | MB_ICONSTOP | MB_TASKMODAL: a stop sign, one OK button, and the thread's windows
// disabled while it is shown.
inline constexpr std::uint32_t kErrorReportStyle = 0x2010;

// The text of the box that reports an error that ended a run: its class, the executable's file
// name, the offset of the raise site from `moduleBase`, and the message ended with a full stop.
Result<Text> FormatErrorReport(const Error& error, std::string_view modulePath,
                               std::uintptr_t moduleBase);

}  // namespace libpath
