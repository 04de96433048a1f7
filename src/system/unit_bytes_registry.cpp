#include "system/unit_bytes_registry.h"

#include <algorithm>
#include <string_view>

#include "common/unit_bytes.h"

namespace libpath {
namespace {

bool IsText(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz; }

}  // namespace

RegistryResult UnitBytesRegistry::OpenUserKey(const char* /*keyPathOfTheValue*/, KeyHandle& key) {
  return wide_.OpenUserKey(value_.keyPath, key);
}

RegistryResult UnitBytesRegistry::QueryValue(KeyHandle key, const char* /*nameOfTheValue*/,
                                             std::uint32_t& type, unsigned char* data,
                                             std::uint32_t& size) {
  // Asked for the size, it gives enough for the unit bytes of a text of the value's size; asked for
  // the data with that much room, it reads room for the units that many bytes can take.
  std::uint32_t wideSize =
      data == nullptr ? 0 : static_cast<std::uint32_t>(size / kMostBytesPerUnit * sizeof(char16_t));
  Result<WideText> units = WideText::OfLength(wideSize / sizeof(char16_t));
  if (units.Failed()) {
    return kRegistryOutOfMemory;
  }
  const RegistryResult query = wide_.QueryValue(
      key, value_.valueName, type,
      data == nullptr ? nullptr : reinterpret_cast<unsigned char*>(units.Value().Data()), wideSize);
  if (query != kRegistrySuccess || data == nullptr || !IsText(type)) {
    // Data of another type is not delivered: only a text is ever looked at.
    size = data == nullptr ? (wideSize + 1) / sizeof(char16_t) * kMostBytesPerUnit : 0;
    return query;
  }
  // A last odd byte is half a unit and no character.
  units.Value().Truncate(wideSize / sizeof(char16_t));
  const Result<Text> bytes = UnitBytesOfUtf16(units.Value().View());
  if (bytes.Failed()) {
    return kRegistryOutOfMemory;
  }
  size = static_cast<std::uint32_t>(bytes.Value().Length());
  std::copy_n(bytes.Value().CString(), size, data);
  return kRegistrySuccess;
}

RegistryResult UnitBytesRegistry::SetValue(KeyHandle key, const char* /*nameOfTheValue*/,
                                           std::uint32_t type, const unsigned char* data,
                                           std::uint32_t size) {
  const Result<WideText> units =
      Utf16OfUnitBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (units.Failed()) {
    return kRegistryOutOfMemory;
  }
  return wide_.SetValue(key, value_.valueName, type,
                        reinterpret_cast<const unsigned char*>(units.Value().CString()),
                        static_cast<std::uint32_t>(units.Value().Length() * sizeof(char16_t)));
}

}  // namespace libpath
