#include "system/wide_registry.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/utf16_bytes.h"

namespace libpath {
namespace {

bool IsText(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz; }

}  // namespace

RegistryResult ReadWideValue(WideRegistryFunctions& wide, KeyHandle key, const char16_t* name,
                             std::uint32_t& type, WideText& units) {
  std::uint32_t size = 0;
  const RegistryResult sizeQuery = wide.QueryValue(key, name, type, nullptr, size);
  if (sizeQuery != kRegistrySuccess) {
    return sizeQuery;
  }
  Result<WideText> data = WideText::OfLength(size / sizeof(char16_t) + 1);
  if (data.Failed()) {
    return kRegistryOutOfMemory;
  }
  const RegistryResult dataQuery = wide.QueryValue(
      key, name, type, reinterpret_cast<unsigned char*>(data.Value().Data()), size);
  // A last odd byte is half a unit and no character.
  data.Value().Truncate(size / sizeof(char16_t));
  units = std::move(data.Value());
  return dataQuery;
}

RegistryResult Utf16Registry::OpenUserKey(const char* path, KeyHandle& key) {
  const Result<WideText> widePath = Utf16OfBytes(path);
  if (widePath.Failed()) {
    return kRegistryOutOfMemory;
  }
  return wide_.OpenUserKey(widePath.Value().CString(), key);
}

RegistryResult Utf16Registry::QueryValue(KeyHandle key, const char* name, std::uint32_t& type,
                                         unsigned char* data, std::uint32_t& size) {
  const Result<WideText> wideName = Utf16OfBytes(name);
  if (wideName.Failed()) {
    return kRegistryOutOfMemory;
  }
  if (data == nullptr) {
    // Enough for the bytes of any text of this size; the read gives the true size.
    const RegistryResult sizeQuery =
        wide_.QueryValue(key, wideName.Value().CString(), type, nullptr, size);
    if (IsText(type)) {
      size = size / sizeof(char16_t) * kMostBytesPerUnit;
    }
    return sizeQuery;
  }
  WideText units;
  const RegistryResult read = ReadWideValue(wide_, key, wideName.Value().CString(), type, units);
  // Data of another type is not delivered: only a text is ever looked at.
  const Result<Text> bytes = BytesOfUtf16(IsText(type) ? units.View() : std::u16string_view());
  if (read != kRegistrySuccess) {
    return read;
  }
  if (bytes.Failed()) {
    return kRegistryOutOfMemory;
  }
  if (size < bytes.Value().Length()) {
    return kRegistryMoreData;
  }
  size = static_cast<std::uint32_t>(bytes.Value().Length());
  std::copy_n(bytes.Value().CString(), size, data);
  return kRegistrySuccess;
}

RegistryResult Utf16Registry::SetValue(KeyHandle key, const char* name, std::uint32_t type,
                                       const unsigned char* data, std::uint32_t size) {
  const Result<WideText> wideName = Utf16OfBytes(name);
  const Result<WideText> units =
      Utf16OfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (wideName.Failed() || units.Failed()) {
    return kRegistryOutOfMemory;
  }
  return wide_.SetValue(key, wideName.Value().CString(), type,
                        reinterpret_cast<const unsigned char*>(units.Value().CString()),
                        static_cast<std::uint32_t>(units.Value().Length() * sizeof(char16_t)));
}

}  // namespace libpath
