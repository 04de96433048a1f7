#pragma once

#include <cstdint>
#include <string_view>

#include "common/code_page.h"
#include "common/error.h"
#include "common/text.h"

namespace libpath {

// What the tool takes from the process it runs in besides the registry.
class ProcessServices {
 public:
  ProcessServices() = default;
  virtual ~ProcessServices() = default;
  ProcessServices(const ProcessServices&) = delete;
  ProcessServices& operator=(const ProcessServices&) = delete;
  ProcessServices(ProcessServices&&) = delete;
  ProcessServices& operator=(ProcessServices&&) = delete;

  // The command line as one text, exactly as the system handed it over; it lives as long as the
  // process.
  virtual std::string_view RawCommandLine() = 0;
  // The lead bytes of the ANSI code page in which the command line and the registry's texts come.
  virtual CodePage AnsiCodePage() = 0;
  // The executable's full path.
  virtual Result<Text> ModulePath() = 0;
  // The address the executable is loaded at; raise sites are reported relative to it.
  virtual std::uintptr_t ModuleBase() = 0;
  // Shows a message box with no owner and returns once it has been dismissed.
  virtual void ShowMessageBox(const char* text, const char* title, std::uint32_t style) = 0;
};

}  // namespace libpath
