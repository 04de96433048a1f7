#pragma once

#include <cstdint>

#include "common/error.h"
#include "common/interface.h"
#include "common/text.h"

namespace libpath {

// The registry's value types that the key and the ANSI round trip look at.
enum : std::uint32_t { kRegSz = 1, kRegExpandSz = 2, kRegMultiSz = 7 };

using KeyHandle = void*;
// A Win32 error code; 0 is success.
using RegistryResult = long;
constexpr RegistryResult kRegistrySuccess = 0;
// ERROR_FILE_NOT_FOUND: no such value, or, when opening, no such key.
constexpr RegistryResult kRegistryValueNotFound = 2;
// ERROR_MORE_DATA: the buffer was too small for the value.
constexpr RegistryResult kRegistryMoreData = 234;
// ERROR_NOT_ENOUGH_MEMORY, as the registry gives it.
constexpr RegistryResult kRegistryOutOfMemory = 8;
// ERROR_NO_UNICODE_TRANSLATION: a write refused because the value's text would lose characters
// that the ANSI code page lacks (ansi_round_trip_registry.h).
constexpr RegistryResult kRegistryNotAnsi = 1113;

// The class name of the registry's errors: a failed read or write of a value.
inline constexpr const char* kRegistryExceptionClass = "ERegistryException";

// The four registry calls the key makes, one to one with the Win32 functions of the same purpose,
// so that its logic runs against a test double as well as a real registry.
class RegistryFunctions : public Interface {
 public:
  // Opens an existing key below HKEY_CURRENT_USER with full access; never creates it.
  virtual RegistryResult OpenUserKey(const char* path, KeyHandle& key) = 0;
  // With `data` null, only the size is asked for. `size` is the buffer's size in and the data's
  // size out.
  virtual RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                                    unsigned char* data, std::uint32_t& size) = 0;
  virtual RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                                  const unsigned char* data, std::uint32_t size) = 0;
  virtual void CloseKey(KeyHandle key) = 0;
};

// advapi32's registry functions, in their ANSI forms (registry_windows.cpp).
class WindowsRegistryFunctions final : public RegistryFunctions {
 public:
  RegistryResult OpenUserKey(const char* path, KeyHandle& key) override;
  RegistryResult QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override;
  RegistryResult SetValue(KeyHandle key, const char* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override;
  void CloseKey(KeyHandle key) override;
};

// One key of the current user's registry, opened only where it exists, its values read and
// written as text. The key is closed when the object is destroyed.
class UserRegistryKey {
 public:
  explicit UserRegistryKey(RegistryFunctions& functions) : functions_(functions) {}
  ~UserRegistryKey();

  UserRegistryKey(const UserRegistryKey&) = delete;
  UserRegistryKey& operator=(const UserRegistryKey&) = delete;
  UserRegistryKey(UserRegistryKey&&) = delete;
  UserRegistryKey& operator=(UserRegistryKey&&) = delete;

  // How an attempt to open a key ended: open, in place of any key open before; missing or not to
  // be written; or stopped for lack of memory, which says nothing of the key. Never creates it.
  enum class Opening { Opened, Missing, OutOfMemory };
  Opening Open(const char* path);
  // The value's text up to its first NUL; empty when the value is missing or holds no data.
  // An ERegistryException when the value's size or data cannot be read or is not text; the
  // name must outlive the error, which quotes it.
  Result<Text> ReadText(const char* name);
  // Stores the text as REG_SZ with its terminating NUL, whatever the value's type was.
  // An ERegistryException when the value cannot be set, or may not be for the characters it
  // holds.
  MaybeError WriteText(const char* name, const Text& text);

 private:
  void Close();

  RegistryFunctions& functions_;
  KeyHandle openKey_ = nullptr;
};

}  // namespace libpath
