#pragma once

#include "common/error.h"
#include "common/text.h"
#include "store/registry_functions.h"

namespace libpath {

// The class name of the store's errors: a failed read or write of a registry value.
inline constexpr const char* kRegistryExceptionClass = "ERegistryException";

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
  // never fails otherwise.
  bool OpenExistingKey(const char* path);
  // The value's text up to its first NUL; empty when the value is missing or holds no data.
  // An ERegistryException when the value's size or data cannot be read or is not text; the
  // name must outlive the error, which quotes it.
  Result<Text> ReadTextValue(const char* name);
  // Stores the text as REG_SZ with its terminating NUL, whatever the value's type was.
  // An ERegistryException when the value cannot be set.
  MaybeError WriteTextValue(const char* name, const Text& text);

 private:
  void CloseOpenKey();

  RegistryFunctions& functions_;
  RootKey root_ = RootKey::CurrentUser;
  KeyHandle openKey_ = nullptr;
};

}  // namespace libpath
