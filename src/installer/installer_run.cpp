#include "installer/installer_run.h"

#include "installer/install_arguments.h"
#include "installer/search_path_update.h"
#include "store/registry.h"

namespace libpath {

int RunInstaller(const CommandLine& commandLine, RegistryFunctions& registryFunctions) {
  if (commandLine.ArgumentCount() < 2 || !IsInstallCommand(commandLine.Argument(1))) {
    return 0;
  }

  // The store's destructor closes the key on every way out, before an escaping error is reported.
  TRegistry registry(registryFunctions);
  registry.SelectRoot(RootKey::CurrentUser);
  // A missing or locked key means there is no IDE of this user's to register with.
  if (!registry.OpenExistingKey(kLibraryKeyPath)) {
    return 0;
  }
  const std::string oldValue = registry.ReadTextValue(kSearchPathValueName);
  const std::string directory = NormaliseDirectory(commandLine.Argument(2));
  if (const auto newValue = UpdateSearchPath(oldValue, directory)) {
    registry.WriteTextValue(kSearchPathValueName, *newValue);
  }
  return 0;
}

}  // namespace libpath
