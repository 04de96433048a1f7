#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/fake_search_path_lock.h"
#include "core/search_path_edit.h"
#include "shell/application.h"
#include "store/fake_registry_functions.h"

namespace libpath::testing {

// A registry that has the IDE's key, a free lock, and one log of the calls made to both.
class SearchPathFixture : public ::testing::Test {
 protected:
  SearchPathFixture() { functions.keys.insert(kLibraryKeyPath); }

  void SetSearchPath(std::uint32_t type, const std::string& data) {
    functions.values[kLibraryKeyPath][kSearchPathValueName] = FakeValue{type, data};
  }
  std::optional<FakeValue> SearchPath() {
    auto& keyValues = functions.values[kLibraryKeyPath];
    const auto value = keyValues.find(kSearchPathValueName);
    return value == keyValues.end() ? std::nullopt : std::optional<FakeValue>(value->second);
  }

  // Runs a program on this command line; the class name of the error it ended with, or "none".
  std::string RunOn(ProgramRun run, const std::string& line, const CodePage& codePage) {
    const Result<CommandLine> commandLine = CommandLine::Split(line);
    if (commandLine.Failed()) {
      return "(command line failed)";
    }
    const MaybeError error = run(commandLine.Value(), codePage, functions, lock);
    return error ? std::string(error->className) : "none";
  }

  const std::string kLock = "Lock " + std::to_string(kSearchPathLockTimeoutMs);
  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
  FakeSearchPathLock lock{log};
};

}  // namespace libpath::testing
