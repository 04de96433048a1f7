#pragma once

#include "shell/process_services.h"

namespace libpath {

// The Win32 process and user services.
class WindowsProcessServices final : public ProcessServices {
 public:
  std::string RawCommandLine() override;
  CodePage AnsiCodePage() override;
  std::string ModulePath() override;
  std::uintptr_t ModuleBase() override;
  void ShowMessageBox(const std::string& text, const std::string& title,
                      std::uint32_t style) override;
};

}  // namespace libpath
