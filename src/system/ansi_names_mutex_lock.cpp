#include "system/ansi_names_mutex_lock.h"

#include <utility>

#include "common/text.h"
#include "common/unit_bytes.h"

namespace libpath {
namespace {

// `name` in unit bytes, held by `bytes`. Where memory runs out, the name as given: the lock is
// then another value's, as good as none, and the call goes on as after a wait that ran out.
const char* InUnitBytes(AnsiConversion& conversion, const char* name, Text& bytes) {
  const Result<WideText> units = conversion.ToUtf16(name);
  if (!units.Failed()) {
    Result<Text> converted = UnitBytesOfUtf16(units.Value().View());
    if (!converted.Failed()) {
      bytes = std::move(converted.Value());
      return bytes.CString();
    }
  }
  return name;
}

}  // namespace

bool AnsiNamesMutexLock::Acquire(const SearchPathLocation& location, std::uint32_t timeoutMs) {
  Text keyPath;
  Text valueName;
  return lock_.Acquire({InUnitBytes(conversion_, location.keyPath, keyPath),
                        InUnitBytes(conversion_, location.valueName, valueName)},
                       timeoutMs);
}

}  // namespace libpath
