#include "system/fake_registry.h"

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

template <typename Char>
const typename FakeRegistry<Char>::String* FakeRegistry<Char>::PathOf(KeyHandle key) const {
  const auto open = std::find_if(openKeys_.begin(), openKeys_.end(),
                                 [key](const String& path) { return &path == key; });
  return open == openKeys_.end() ? nullptr : &*open;
}

template <typename Char>
RegistryResult FakeRegistry<Char>::OpenUserKey(const Char* path, KeyHandle& key) {
  log_.push_back("OpenKey " + Printable(path));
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

template <typename Char>
RegistryResult FakeRegistry<Char>::QueryValue(KeyHandle key, const Char* name, std::uint32_t& type,
                                              unsigned char* data, std::uint32_t& size) {
  log_.push_back(std::string(data == nullptr ? "QuerySize " : "QueryData ") + Printable(name));
  const String* path = PathOf(key);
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
    return kRegistryMoreData;
  }
  if (data != nullptr) {
    std::copy(value->second.data.begin(), value->second.data.end(), data);
  }
  size = needed;
  return kRegistrySuccess;
}

template <typename Char>
RegistryResult FakeRegistry<Char>::SetValue(KeyHandle key, const Char* name, std::uint32_t type,
                                            const unsigned char* data, std::uint32_t size) {
  log_.push_back("SetValue " + Printable(name));
  const String* path = PathOf(key);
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

template <typename Char>
void FakeRegistry<Char>::CloseKey(KeyHandle key) {
  log_.emplace_back("CloseKey");
  openKeys_.remove_if([key](const String& path) { return &path == key; });
}

template class FakeRegistry<char>;
template class FakeRegistry<char16_t>;

}  // namespace libpath::testing
