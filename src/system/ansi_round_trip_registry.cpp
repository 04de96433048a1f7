#include "system/ansi_round_trip_registry.h"

#include <algorithm>
#include <utility>

namespace libpath {
namespace {

// The types that the ANSI functions hand over in the code page.
bool IsConverted(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// Room for a search path of some length, so that one query mostly reads the whole value.
constexpr std::uint32_t kFirstReadBytes = 2048;

}  // namespace

RegistryResult AnsiRoundTripRegistry::QueryValue(KeyHandle key, const char* name,
                                                 std::uint32_t& type, unsigned char* data,
                                                 std::uint32_t& size) {
  if (wide_ == nullptr) {
    return ansi_.QueryValue(key, name, type, data, size);
  }
  if (data == nullptr) {
    lastReadLost_ = false;
    const RegistryResult result = ReadValue(key, name, size);
    type = type_;
    return result;
  }
  // Data of another type is not handed over: only a text is ever looked at.
  type = type_;
  size = static_cast<std::uint32_t>(
      conversion_.ToAnsi(read_.View(), reinterpret_cast<char*>(data), size));
  const Result<WideText> back =
      conversion_.ToUtf16(std::string_view(reinterpret_cast<char*>(data), size));
  lastReadLost_ = back.Failed() || back.Value().View() != read_.View();
  return kRegistrySuccess;
}

RegistryResult AnsiRoundTripRegistry::ReadValue(KeyHandle key, const char* name,
                                                std::uint32_t& size) {
  const Result<WideText> wideName = conversion_.ToUtf16(name);
  RegistryResult result = wideName.Failed() ? kRegistryOutOfMemory : kRegistryMoreData;
  // A value larger than the first guess is read again with room for the size it told; one that
  // has grown again since is not read, as when it grows between a size and a data query.
  std::uint32_t bytes = kFirstReadBytes;
  for (int read = 0; read < 2 && result == kRegistryMoreData; ++read) {
    Result<WideText> units = WideText::OfLength((bytes + 1) / sizeof(char16_t));
    if (units.Failed()) {
      result = kRegistryOutOfMemory;
      break;
    }
    read_ = std::move(units.Value());
    bytes = static_cast<std::uint32_t>(read_.Length() * sizeof(char16_t));
    result = wide_->QueryValue(key, wideName.Value().CString(), type_,
                               reinterpret_cast<unsigned char*>(read_.Data()), bytes);
  }
  // A last odd byte is half a unit and no character; a value of another type is no text. What
  // stands after the first NUL is no part of the text, in ANSI or in UTF-16.
  const bool text = result == kRegistrySuccess && IsConverted(type_);
  const std::u16string_view units(read_.CString(), text ? bytes / sizeof(char16_t) : 0);
  read_.Truncate(std::min(units.size(), units.find(u'\0')));
  size = text ? static_cast<std::uint32_t>(conversion_.ToAnsi(read_.View(), nullptr, 0)) : bytes;
  return result;
}

RegistryResult AnsiRoundTripRegistry::SetValue(KeyHandle key, const char* name, std::uint32_t type,
                                               const unsigned char* data, std::uint32_t size) {
  if (lastReadLost_) {
    return kRegistryNotAnsi;
  }
  return ansi_.SetValue(key, name, type, data, size);
}

void AnsiRoundTripRegistry::CloseKey(KeyHandle key) {
  read_ = WideText();
  ansi_.CloseKey(key);
}

}  // namespace libpath
