#include "system/fake_wide_registry_functions.h"

#include <algorithm>
#include <cstring>

namespace libpath::testing {

std::string BytesOfUnits(std::u16string_view units) {
  std::string bytes(units.size() * sizeof(char16_t), '\0');
  std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

std::string Printable(std::u16string_view units) {
  std::string text;
  for (const char16_t unit : units) {
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else {
      text += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) {
        const auto digit = (static_cast<unsigned>(unit) >> static_cast<unsigned>(shift)) & 0xFU;
        text += static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
      }
    }
  }
  return text;
}

const std::u16string* FakeWideRegistryFunctions::PathOf(KeyHandle key) const {
  const auto open = std::find_if(openKeys_.begin(), openKeys_.end(),
                                 [key](const std::u16string& path) { return &path == key; });
  return open == openKeys_.end() ? nullptr : &*open;
}

RegistryResult FakeWideRegistryFunctions::OpenUserKey(const char16_t* path, KeyHandle& key) {
  log_.push_back("OpenKey " + Printable(path));
  if (!keys.contains(path)) {
    return kRegistryValueNotFound;
  }
  key = &openKeys_.emplace_back(path);
  return kRegistrySuccess;
}

RegistryResult FakeWideRegistryFunctions::QueryValue(KeyHandle key, const char16_t* name,
                                                     std::uint32_t& type, unsigned char* data,
                                                     std::uint32_t& size) {
  log_.push_back(std::string(data == nullptr ? "QuerySize " : "QueryData ") + Printable(name));
  const std::u16string* path = PathOf(key);
  if (path == nullptr) {
    return kInvalidHandle;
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

RegistryResult FakeWideRegistryFunctions::SetValue(KeyHandle key, const char16_t* name,
                                                   std::uint32_t type, const unsigned char* data,
                                                   std::uint32_t size) {
  log_.push_back("SetValue " + Printable(name));
  const std::u16string* path = PathOf(key);
  if (path == nullptr) {
    return kInvalidHandle;
  }
  values[*path][name] = FakeValue{type, std::string(data, data + size)};
  return kRegistrySuccess;
}

void FakeWideRegistryFunctions::CloseKey(KeyHandle key) {
  log_.emplace_back("CloseKey");
  openKeys_.remove_if([key](const std::u16string& path) { return &path == key; });
}

}  // namespace libpath::testing
