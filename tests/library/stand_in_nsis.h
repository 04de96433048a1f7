#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "library/nsis_stack.h"

namespace libpath::testing {

// NSIS's usual string size.
constexpr std::size_t kStringSize = 1024;

using NsisString = std::basic_string<NsisChar>;

// A stand-in for NSIS: its stack of entries of kStringSize characters, in memory it counts, and
// a code page that holds the characters up to 0x7F only. While it lives, it is what the plugin's
// stack takes from Windows.
class StandInNsis final {
 public:
  StandInNsis();
  ~StandInNsis();
  StandInNsis(const StandInNsis&) = delete;
  StandInNsis& operator=(const StandInNsis&) = delete;
  StandInNsis(StandInNsis&&) = delete;
  StandInNsis& operator=(StandInNsis&&) = delete;

  void Push(const NsisString& text);
  NsisString Pop();
  [[nodiscard]] std::size_t Depth() const;
  // The stack as NSIS hands it to a plugin function.
  NsisStack PluginStack();

  void* AllocateEntry(std::size_t bytes);
  void FreeEntry(void* entry);

  NsisStackEntry* top = nullptr;
  std::set<void*> entries;
  std::size_t entriesLeft = static_cast<std::size_t>(-1);
  // How often a text was turned into ANSI.
  std::size_t conversions = 0;
};

// The ASCII text in the installer's characters.
NsisString Widen(const std::string& text);

}  // namespace libpath::testing
