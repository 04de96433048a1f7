#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"

namespace libpath {

// What a program takes from the process it runs in besides the system access.
class ProcessServices : public Interface {
 public:
  // The command line as one text, exactly as the system handed it over; it lives as long as the
  // process.
  virtual std::string_view RawCommandLine() = 0;
  // The executable's full path.
  virtual Result<Text> ModulePath() = 0;
  // The address the executable is loaded at; raise sites are reported relative to it.
  virtual std::uintptr_t ModuleBase() = 0;
  // Shows a message box with no owner and returns once it has been dismissed.
  virtual void ShowMessageBox(const char* text, const char* title, std::uint32_t style) = 0;
};

// The Win32 process and user services (process_services_windows.cpp).
class WindowsProcessServices final : public ProcessServices {
 public:
  std::string_view RawCommandLine() override;
  Result<Text> ModulePath() override;
  std::uintptr_t ModuleBase() override;
  void ShowMessageBox(const char* text, const char* title, std::uint32_t style) override;
};

}  // namespace libpath
