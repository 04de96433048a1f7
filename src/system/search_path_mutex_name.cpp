#include "system/search_path_mutex_name.h"

#include <cstdint>
#include <string_view>

namespace libpath {
namespace {

constexpr std::string_view kSessionPrefix = "Local\\";

// FNV-1a of the key path and the value name, the letters a to z folded, with a NUL between them
// so that "a" and "b\c" stay apart from "a\b" and "c". Short and with no table; two values that
// met by chance would only wait for each other.
std::uint32_t HashOf(const SearchPathLocation& location) {
  std::uint32_t hash = 2166136261U;
  for (const char* text : {location.keyPath, location.valueName}) {
    const std::string_view name(text, std::char_traits<char>::length(text) + 1);
    for (char c : name) {
      if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
  }
  return hash;
}

}  // namespace

SearchPathMutexName::SearchPathMutexName(const SearchPathLocation& location) {
  const std::string_view sessionName = kSessionMutexName;
  char* out = name_.data();
  out += sessionName.copy(out, sessionName.size());
  if (IsDelphi2SearchPath(location)) {
    return;
  }
  const std::uint32_t hash = HashOf(location);
  *out++ = '.';
  for (int shift = 28; shift >= 0; shift -= 4) {
    *out++ = "0123456789abcdef"[(hash >> static_cast<unsigned>(shift)) & 0xFU];
  }
}

const char* SearchPathMutexName::InSingleNamespace() const {
  return name_.data() + kSessionPrefix.size();
}

}  // namespace libpath
