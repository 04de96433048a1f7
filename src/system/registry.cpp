#include "system/registry.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace libpath {
namespace {

constexpr const char* kFailedToGetData = "Failed to get data for '%s'";
constexpr const char* kInvalidDataType = "Invalid data type for '%s'";
constexpr const char* kFailedToSetData = "Failed to set data for '%s'";
constexpr const char* kNotAnsi =
    "'%s' holds characters that the ANSI code page cannot hold: nothing was done";

// Not inlined, so that the return address is the raise site inside the key's operation.
__attribute__((noinline)) Error RegistryError(const char* messageTemplate, const char* valueName) {
  return Error{kRegistryExceptionClass, messageTemplate, valueName, __builtin_return_address(0)};
}

}  // namespace

UserRegistryKey::~UserRegistryKey() { Close(); }

void UserRegistryKey::Close() {
  if (openKey_ != nullptr) {
    functions_.CloseKey(openKey_);
    openKey_ = nullptr;
  }
}

UserRegistryKey::Opening UserRegistryKey::Open(const char* path) {
  KeyHandle key = nullptr;
  const RegistryResult result = functions_.OpenUserKey(path, key);
  if (result != kRegistrySuccess) {
    return result == kRegistryOutOfMemory ? Opening::OutOfMemory : Opening::Missing;
  }
  Close();
  openKey_ = key;
  return Opening::Opened;
}

Result<Text> UserRegistryKey::ReadText(const char* name) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  const RegistryResult sizeQuery = functions_.QueryValue(openKey_, name, type, nullptr, size);
  // Only a missing value reads as empty: taking any other failure for an empty search path
  // would have the caller write the directory alone over the user's whole search path.
  if (sizeQuery == kRegistryValueNotFound || (sizeQuery == kRegistrySuccess && size == 0)) {
    return Text();
  }
  if (sizeQuery != kRegistrySuccess) {
    return RegistryError(kFailedToGetData, name);
  }
  Result<Text> data = Text::OfLength(size);
  if (data.Failed()) {
    return data;
  }
  // The value may have grown since its size was asked for; then this query fails.
  if (functions_.QueryValue(openKey_, name, type,
                            reinterpret_cast<unsigned char*>(data.Value().Data()),
                            size) != kRegistrySuccess) {
    return RegistryError(kFailedToGetData, name);
  }
  if (type != kRegSz && type != kRegExpandSz) {
    return RegistryError(kInvalidDataType, name);
  }
  // The text ends at the first NUL of the bytes delivered, or with them where they hold none.
  const std::string_view delivered = data.Value().View().substr(0, size);
  data.Value().Truncate(std::min(delivered.size(), delivered.find('\0')));
  return data;
}

MaybeError UserRegistryKey::WriteText(const char* name, const Text& text) {
  if (text.Length() >= std::numeric_limits<std::uint32_t>::max()) {
    return RegistryError(kFailedToSetData, name);
  }
  // The byte count includes the NUL that follows every text.
  const RegistryResult result = functions_.SetValue(
      openKey_, name, kRegSz, reinterpret_cast<const unsigned char*>(text.CString()),
      static_cast<std::uint32_t>(text.Length() + 1));
  if (result == kRegistryNotAnsi) {
    return RegistryError(kNotAnsi, name);
  }
  if (result != kRegistrySuccess) {
    return RegistryError(kFailedToSetData, name);
  }
  return std::nullopt;
}

}  // namespace libpath
