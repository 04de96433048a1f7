#include "system/ansi_round_trip_registry.h"

#include <algorithm>

namespace libpath {
namespace {

template <typename Char>
std::basic_string_view<Char> UpToNul(std::basic_string_view<Char> text) {
  return text.substr(0, std::min(text.size(), text.find(Char())));
}

}  // namespace

RegistryResult AnsiRoundTripRegistry::QueryValue(KeyHandle key, const char* name,
                                                 std::uint32_t& type, unsigned char* data,
                                                 std::uint32_t& size) {
  const RegistryResult result = ansi_.QueryValue(key, name, type, data, size);
  if (data != nullptr && result == kRegistrySuccess && (type == kRegSz || type == kRegExpandSz)) {
    lastReadLost_ =
        wide_ != nullptr &&
        !ComesBackWhole(key, name, std::string_view(reinterpret_cast<const char*>(data), size));
  }
  return result;
}

RegistryResult AnsiRoundTripRegistry::SetValue(KeyHandle key, const char* name,
                                               std::uint32_t type, const unsigned char* data,
                                               std::uint32_t size) {
  if (lastReadLost_) {
    return kRegistryNotAnsi;
  }
  return ansi_.SetValue(key, name, type, data, size);
}

bool AnsiRoundTripRegistry::ComesBackWhole(KeyHandle key, const char* name,
                                           std::string_view ansi) {
  const Result<WideText> wideName = toUtf16_.Convert(name);
  const Result<WideText> converted = toUtf16_.Convert(UpToNul(ansi));
  if (wideName.Failed() || converted.Failed()) {
    return false;
  }
  std::uint32_t type = 0;
  WideText units;
  return ReadWideValue(*wide_, key, wideName.Value().CString(), type, units) == kRegistrySuccess &&
         UpToNul(units.View()) == converted.Value().View();
}

}  // namespace libpath
