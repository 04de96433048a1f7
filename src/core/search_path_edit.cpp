#include "core/search_path_edit.h"

#include <utility>

#include "core/directory_argument.h"
#include "store/registry.h"

namespace libpath {
namespace {

// Holds the lock, if it could be had in time, for the life of the object. Without it the run
// goes on as it would alone: a stuck run elsewhere must not stall an installer for good.
class HeldLock {
 public:
  explicit HeldLock(SearchPathLock& lock)
      : lock_(lock), held_(lock.Acquire(kSearchPathLockTimeoutMs)) {}
  ~HeldLock() {
    if (held_) {
      lock_.Release();
    }
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  HeldLock(HeldLock&&) = delete;
  HeldLock& operator=(HeldLock&&) = delete;

 private:
  SearchPathLock& lock_;
  bool held_;
};

}  // namespace

EditResult ToBeWritten(Result<Text> newValue) {
  if (newValue.Failed()) {
    return newValue.GetError();
  }
  return std::optional<Text>(std::move(newValue.Value()));
}

Result<EditEnd> EditSearchPath(std::string_view directoryArgument, DirectoryEdit edit,
                               const CodePage& codePage, RegistryFunctions& registryFunctions,
                               SearchPathLock& lock) {
  // Declared first, so released last: after the store's destructor has closed the key, and
  // before an error is reported, since the report waits for a person.
  const HeldLock heldLock(lock);
  // The store's destructor closes the key on every way out, before an error is reported.
  TRegistry registry(registryFunctions);
  registry.SelectRoot(RootKey::CurrentUser);
  // A missing or locked key means there is no IDE of this user's to register with.
  if (!registry.OpenExistingKey(kLibraryKeyPath)) {
    return EditEnd::NoLibraryKey;
  }
  const Result<Text> oldValue = registry.ReadTextValue(kSearchPathValueName);
  if (oldValue.Failed()) {
    return oldValue.GetError();
  }
  const std::string_view directory = NormaliseDirectory(directoryArgument, codePage);
  EditResult newValue = edit(oldValue.Value().View(), directory, codePage);
  if (newValue.Failed()) {
    return newValue.GetError();
  }
  if (!newValue.Value().has_value()) {
    return EditEnd::Done;
  }
  const MaybeError writeError = registry.WriteTextValue(kSearchPathValueName, *newValue.Value());
  if (writeError) {
    return *writeError;
  }
  return EditEnd::Done;
}

}  // namespace libpath
