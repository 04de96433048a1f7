#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "programs/process_services.h"

namespace libpath::testing {

struct ShownMessageBox {
  std::string text;
  std::string title;
  std::uint32_t style = 0;
};

// A process with a given command line whose message boxes are recorded, not shown. Showing one
// is written to `log`, so that tests see it in order with the registry calls.
class FakeProcessServices final : public ProcessServices {
 public:
  FakeProcessServices(std::string commandLine, std::vector<std::string>& log)
      : commandLine_(std::move(commandLine)), log_(log) {}

  std::string modulePath = "C:\\Program Files\\Vendor\\libpath.exe";
  std::uintptr_t moduleBase = 0x400000;
  std::vector<ShownMessageBox> shown;

  std::string_view RawCommandLine() override { return commandLine_; }
  Result<Text> ModulePath() override { return Text::Concatenate({modulePath}); }
  std::uintptr_t ModuleBase() override { return moduleBase; }
  void ShowMessageBox(const char* text, const char* title, std::uint32_t style) override;

 private:
  std::string commandLine_;
  std::vector<std::string>& log_;
};

}  // namespace libpath::testing
