#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "system/ansi_conversion.h"
#include "system/registry.h"
#include "system/wide_registry.h"

namespace libpath::testing {

// A code page that holds U+0000 to U+00FF as the byte of the same value, as ISO 8859-1 does,
// and has one look-alike (a best fit): "A" for U+0100.
inline constexpr char16_t kLookAlikeOfA = u'\x0100';

inline std::u16string UnitsOfLatin(std::string_view ansi) {
  std::u16string units;
  for (const char byte : ansi) {
    units += static_cast<char16_t>(static_cast<unsigned char>(byte));
  }
  return units;
}

// What that code page turns each unit into, a unit it lacks into "?", as Windows does.
inline std::string LatinOfUnits(std::u16string_view units) {
  std::string ansi;
  for (const char16_t unit : units) {
    ansi += unit <= 0xFF ? static_cast<char>(unit) : unit == kLookAlikeOfA ? 'A' : '?';
  }
  return ansi;
}

// WideCharToMultiByte and MultiByteToWideChar in that code page.
class LatinConversion final : public AnsiConversion {
 public:
  // As WideCharToMultiByte: nothing written, and 0, where the room is too small.
  std::size_t ToAnsi(std::u16string_view units, char* ansi, std::size_t size) override {
    const std::string bytes = LatinOfUnits(units);
    if (ansi == nullptr) {
      return bytes.size();
    }
    if (size < bytes.size()) {
      return 0;
    }
    std::copy(bytes.begin(), bytes.end(), ansi);
    return bytes.size();
  }
  Result<WideText> ToUtf16(std::string_view ansi) override {
    const std::u16string units = UnitsOfLatin(ansi);
    return WideText::Concatenate({units});
  }
};

// The wide registry functions over an ANSI registry in that code page, for tests of a Unicode
// caller that read and set the ANSI registry's bytes: a unit beyond U+00FF is stored as '?'.
class LatinWideRegistry final : public WideRegistryFunctions {
 public:
  explicit LatinWideRegistry(RegistryFunctions& ansi) : ansi_(ansi) {}

  RegistryResult OpenUserKey(const char16_t* path, KeyHandle& key) override {
    return ansi_.OpenUserKey(LatinOfUnits(path).c_str(), key);
  }
  RegistryResult QueryValue(KeyHandle key, const char16_t* name, std::uint32_t& type,
                            unsigned char* data, std::uint32_t& size) override {
    std::uint32_t ansiSize = 0;
    const std::string ansiName = LatinOfUnits(name);
    RegistryResult result = ansi_.QueryValue(key, ansiName.c_str(), type, nullptr, ansiSize);
    if (result != kRegistrySuccess) {
      return result;
    }
    std::string bytes(ansiSize, '\0');
    result = ansi_.QueryValue(key, ansiName.c_str(), type,
                              reinterpret_cast<unsigned char*>(bytes.data()), ansiSize);
    if (result != kRegistrySuccess) {
      return result;
    }
    const bool isText = type == kRegSz || type == kRegExpandSz;
    const std::u16string units = UnitsOfLatin(bytes);
    const std::string_view stored =
        isText ? std::string_view(reinterpret_cast<const char*>(units.data()),
                                  units.size() * sizeof(char16_t))
               : std::string_view(bytes);
    if (data != nullptr && size < stored.size()) {
      size = static_cast<std::uint32_t>(stored.size());
      return kRegistryMoreData;
    }
    if (data != nullptr) {
      std::copy(stored.begin(), stored.end(), data);
    }
    size = static_cast<std::uint32_t>(stored.size());
    return kRegistrySuccess;
  }
  RegistryResult SetValue(KeyHandle key, const char16_t* name, std::uint32_t type,
                          const unsigned char* data, std::uint32_t size) override {
    const std::u16string units(reinterpret_cast<const char16_t*>(data), size / sizeof(char16_t));
    const std::string bytes = LatinOfUnits(units);
    return ansi_.SetValue(key, LatinOfUnits(name).c_str(), type,
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<std::uint32_t>(bytes.size()));
  }
  void CloseKey(KeyHandle key) override { ansi_.CloseKey(key); }

 private:
  RegistryFunctions& ansi_;
};

}  // namespace libpath::testing
