#include "core/search_path_transaction.h"

#include "system/registry.h"

namespace libpath {
namespace {

// Holds the lock, if it could be had in time, for the life of the object. Without it the run
// goes on as it would alone: a stuck run elsewhere must not stall an installer for good.
class HeldLock {
 public:
  HeldLock(SearchPathLock& lock, const SearchPathLocation& location)
      : lock_(lock), held_(lock.Acquire(location, kSearchPathLockTimeoutMs)) {}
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

Result<TransactionEnd> EditSearchPath(const SearchPathLocation& location,
                                      std::string_view directoryArgument, DirectoryEdit edit,
                                      SystemAccess& system) {
  // Declared first, so released last: after the key is closed, and before an error is reported,
  // since the report waits for a person.
  const HeldLock heldLock(system.lock, location);
  // The key's destructor closes it on every way out, before an error is reported.
  UserRegistryKey key(system.registry);
  // A missing or locked key means there is no IDE of this user's to register with.
  const UserRegistryKey::Opening opening = key.Open(location.keyPath);
  if (opening == UserRegistryKey::Opening::OutOfMemory) {
    return kOutOfMemory;
  }
  if (opening == UserRegistryKey::Opening::Missing) {
    return TransactionEnd::NoLibraryKey;
  }
  const Result<Text> oldValue = key.ReadText(location.valueName);
  if (oldValue.Failed()) {
    return oldValue.GetError();
  }
  const std::string_view directory = NormaliseDirectory(directoryArgument, system.encoding);
  ValueToWrite newValue = edit(oldValue.Value().View(), directory, system.encoding);
  if (newValue.Failed()) {
    return newValue.GetError();
  }
  if (!newValue.Value().has_value()) {
    return TransactionEnd::Done;
  }
  const MaybeError writeError = key.WriteText(location.valueName, *newValue.Value());
  if (writeError) {
    return *writeError;
  }
  return TransactionEnd::Done;
}

}  // namespace libpath
