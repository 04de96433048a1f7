#pragma once

#include <string>

#include "common/exception.h"
#include "store/registry_functions.h"

namespace libpath {

// A failed read or write of a registry value.
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
  [[nodiscard]] const char* ClassName() const override;
};

// One registry key opened below a root, read and written as text. The key is closed when the
// object is destroyed.
class TRegistry {
 public:
  explicit TRegistry(RegistryFunctions& functions);
  ~TRegistry();

  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  TRegistry(TRegistry&&) = delete;
  TRegistry& operator=(TRegistry&&) = delete;

  // The root below which keys are opened; the current user's from construction on.
  void SelectRoot(RootKey root);
  // True when the key now is open, in place of any key open before. Never creates the key and
  // never raises.
  bool OpenExistingKey(const std::string& path);
  // The value's text up to its first NUL; empty when the value is missing or holds no data.
  // Raises ERegistryException when the value's size or data cannot be read or is not text.
  std::string ReadTextValue(const std::string& name);
  // Stores the text as REG_SZ with its terminating NUL, whatever the value's type was.
  // Raises ERegistryException when the value cannot be set.
  void WriteTextValue(const std::string& name, const std::string& text);

 private:
  void CloseOpenKey();

  RegistryFunctions& functions_;
  RootKey root_ = RootKey::CurrentUser;
  KeyHandle openKey_ = nullptr;
};

}  // namespace libpath
