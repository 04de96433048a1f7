#pragma once

#include "shell/process_services.h"

namespace libpath {

// The Win32 process and user services.
class WindowsProcessServices final : public ProcessServices {
 public:
  std::string_view RawCommandLine() override;
  CodePage AnsiCodePage() override;
  Result<Text> ModulePath() override;
  std::uintptr_t ModuleBase() override;
  void ShowMessageBox(const char* text, const char* title, std::uint32_t style) override;
};

}  // namespace libpath
