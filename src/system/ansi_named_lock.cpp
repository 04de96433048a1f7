#include "system/ansi_named_lock.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/cesu8.h"

namespace libpath {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool AnsiNamedLock::Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) {
  Text keyPath;
  Text valueName;
  return lock_.Acquire({InCesu8(location.keyPath, keyPath), InCesu8(location.valueName, valueName)},
                       timeoutMs);
}

const char* AnsiNamedLock::InCesu8(const char* name, Text& cesu8) {
  if (IsAscii(name)) {
    return name;
  }
  const Result<WideText> units = conversion_.ToUtf16(name);
  if (units.Failed()) {
    return name;
  }
  Result<Text> bytes = Cesu8OfUtf16(units.Value().View());
  if (bytes.Failed()) {
    return name;
  }
  cesu8 = std::move(bytes.Value());
  return cesu8.CString();
}

}  // namespace libpath
