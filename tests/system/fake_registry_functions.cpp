#include "system/fake_registry_functions.h"

#include <algorithm>

namespace libpath::testing {

using namespace std::string_literals;

const std::string* FakeRegistryFunctions::PathOf(KeyHandle key) const {
  const auto open = std::find_if(openKeys_.begin(), openKeys_.end(),
                                 [key](const std::string& path) { return &path == key; });
  return open == openKeys_.end() ? nullptr : &*open;
}

RegistryResult FakeRegistryFunctions::OpenUserKey(const char* path, KeyHandle& key) {
  log_.push_back("OpenKey "s + path);
  if (!keys.contains(path)) {
    return kRegistryValueNotFound;
  }
  if (readOnlyKeys.contains(path)) {
    return kAccessDenied;
  }
  if (openResult) {
    return *openResult;
  }
  key = &openKeys_.emplace_back(path);
  return kRegistrySuccess;
}

RegistryResult FakeRegistryFunctions::QueryValue(KeyHandle key, const char* name,
                                                 std::uint32_t& type, unsigned char* data,
                                                 std::uint32_t& size) {
  log_.push_back(std::string(data == nullptr ? "QuerySize " : "QueryData ") + name);
  const std::string* path = PathOf(key);
  if (path == nullptr) {
    return kInvalidHandle;
  }
  if (data == nullptr && sizeQueryResult) {
    return *sizeQueryResult;
  }
  auto& keyValues = values[*path];
  const auto value = keyValues.find(name);
  if (value == keyValues.end()) {
    return kRegistryValueNotFound;
  }
  if (data != nullptr) {
    value->second.data += growthBeforeDataQuery;
  }
  type = value->second.type;
  const auto needed = static_cast<std::uint32_t>(value->second.data.size());
  if (data != nullptr && size < needed) {
    size = needed;
    return kMoreData;
  }
  if (data != nullptr) {
    std::copy(value->second.data.begin(), value->second.data.end(), data);
  }
  size = needed;
  return kRegistrySuccess;
}

RegistryResult FakeRegistryFunctions::SetValue(KeyHandle key, const char* name, std::uint32_t type,
                                               const unsigned char* data, std::uint32_t size) {
  log_.push_back("SetValue "s + name);
  const std::string* path = PathOf(key);
  if (path == nullptr) {
    return kInvalidHandle;
  }
  if (setValueResult != kRegistrySuccess) {
    return setValueResult;
  }
  if (largestValue && size > *largestValue) {
    return kValueTooLarge;
  }
  values[*path][name] = FakeValue{type, std::string(data, data + size)};
  return kRegistrySuccess;
}

void FakeRegistryFunctions::CloseKey(KeyHandle key) {
  log_.emplace_back("CloseKey");
  openKeys_.remove_if([key](const std::string& path) { return &path == key; });
}

}  // namespace libpath::testing
