#include "store/registry.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace libpath {
namespace {

constexpr std::string_view kFailedToGetData = "Failed to get data for '%s'";
constexpr std::string_view kInvalidDataType = "Invalid data type for '%s'";
constexpr std::string_view kFailedToSetData = "Failed to set data for '%s'";

// Not inlined, so that the return address is the raise site inside the store's operation.
[[noreturn]] __attribute__((noinline)) void RaiseRegistryError(std::string_view messageTemplate,
                                                               const std::string& valueName) {
  std::string message(messageTemplate);
  message.replace(message.find("%s"), 2, valueName);
  throw ERegistryException(std::move(message), __builtin_return_address(0));
}

}  // namespace

const char* ERegistryException::ClassName() const { return "ERegistryException"; }

TRegistry::TRegistry(RegistryFunctions& functions) : functions_(functions) {}

TRegistry::~TRegistry() { CloseOpenKey(); }

void TRegistry::CloseOpenKey() {
  if (openKey_ != nullptr) {
    functions_.CloseKey(openKey_);
    openKey_ = nullptr;
  }
}

void TRegistry::SelectRoot(RootKey root) { root_ = root; }

bool TRegistry::OpenExistingKey(const std::string& path) {
  KeyHandle key = nullptr;
  if (functions_.OpenKey(root_, path, key) != kRegistrySuccess) {
    return false;
  }
  CloseOpenKey();
  openKey_ = key;
  return true;
}

std::string TRegistry::ReadTextValue(const std::string& name) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  const RegistryResult sizeQuery = functions_.QueryValue(openKey_, name, type, nullptr, size);
  // Only a missing value reads as empty: taking any other failure for an empty search path
  // would have the caller write the directory alone over the user's whole search path.
  if (sizeQuery == kRegistryValueNotFound || (sizeQuery == kRegistrySuccess && size == 0)) {
    return {};
  }
  if (sizeQuery != kRegistrySuccess) {
    RaiseRegistryError(kFailedToGetData, name);
  }
  std::string data(size, '\0');
  // The value may have grown since its size was asked for; then this query fails.
  if (functions_.QueryValue(openKey_, name, type, reinterpret_cast<unsigned char*>(data.data()),
                            size) != kRegistrySuccess) {
    RaiseRegistryError(kFailedToGetData, name);
  }
  if (type != kRegSz && type != kRegExpandSz) {
    RaiseRegistryError(kInvalidDataType, name);
  }
  // The text ends at the first NUL of the bytes delivered, or with them where they hold none.
  data.resize(std::min({std::size_t{size}, data.size(), data.find('\0')}));
  return data;
}

void TRegistry::WriteTextValue(const std::string& name, const std::string& text) {
  // The byte count includes the NUL that c_str() puts after the text.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max() ||
      functions_.SetValue(openKey_, name, kRegSz,
                          reinterpret_cast<const unsigned char*>(text.c_str()),
                          static_cast<std::uint32_t>(text.size() + 1)) != kRegistrySuccess) {
    RaiseRegistryError(kFailedToSetData, name);
  }
}

}  // namespace libpath
