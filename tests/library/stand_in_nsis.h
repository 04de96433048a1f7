#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "library/nsis_stack.h"

namespace libpath::testing {

// NSIS's usual string size.
constexpr std::size_t kStringSize = 1024;

// A stand-in for NSIS: its stack of entries of kStringSize characters, in memory it counts, and
// a code page that holds the characters up to 0x7F only.
template <typename Char>
class StandInNsis final : public NsisPluginServices<Char> {
 public:
  StandInNsis() = default;
  ~StandInNsis() {
    while (top != nullptr) {
      Pop();
    }
  }
  StandInNsis(const StandInNsis&) = delete;
  StandInNsis& operator=(const StandInNsis&) = delete;
  StandInNsis(StandInNsis&&) = delete;
  StandInNsis& operator=(StandInNsis&&) = delete;

  void Push(const std::basic_string<Char>& text) {
    auto* entry = static_cast<NsisStackEntry<Char>*>(
        AllocateEntry(sizeof(NsisStackEntry<Char>) + kStringSize * sizeof(Char)));
    std::copy(text.begin(), text.end(), static_cast<Char*>(entry->text));
    entry->next = top;
    top = entry;
  }
  std::basic_string<Char> Pop() {
    NsisStackEntry<Char>* entry = top;
    top = entry->next;
    std::basic_string<Char> text(static_cast<const Char*>(entry->text));
    FreeEntry(entry);
    return text;
  }
  [[nodiscard]] std::size_t Depth() const {
    std::size_t depth = 0;
    for (const NsisStackEntry<Char>* entry = top; entry != nullptr; entry = entry->next) {
      ++depth;
    }
    return depth;
  }
  // The stack as NSIS hands it to a plugin function.
  NsisStack<Char> PluginStack() { return {&top, static_cast<int>(kStringSize), *this}; }

  void* AllocateEntry(std::size_t bytes) override {
    if (entriesLeft == 0) {
      return nullptr;
    }
    --entriesLeft;
    void* entry = std::calloc(1, bytes);  // NOLINT(*-no-malloc,*-owning-memory)
    entries.insert(entry);
    return entry;
  }
  void FreeEntry(void* entry) override {
    EXPECT_EQ(entries.erase(entry), 1U) << "an entry freed that was not given";
    std::free(entry);  // NOLINT(*-no-malloc,*-owning-memory)
  }
  bool ToAnsi(const Char* text, char* ansi, std::size_t size) override {
    ++conversions;
    std::size_t length = 0;
    for (; text[length] != 0; ++length) {
      if (static_cast<unsigned long>(text[length]) > 0x7F || length + 1 >= size) {
        return false;
      }
      ansi[length] = static_cast<char>(text[length]);
    }
    ansi[length] = '\0';
    return true;
  }
  void FromAnsi(const char* ansi, Char* out, std::size_t size) override {
    std::size_t length = 0;
    for (; ansi[length] != '\0' && length + 1 < size; ++length) {
      out[length] = static_cast<Char>(static_cast<unsigned char>(ansi[length]));
    }
    out[length] = 0;
  }

  NsisStackEntry<Char>* top = nullptr;
  std::set<void*> entries;
  std::size_t entriesLeft = static_cast<std::size_t>(-1);
  // How often a text was turned into ANSI.
  std::size_t conversions = 0;
};

template <typename Char>
std::basic_string<Char> Widen(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace libpath::testing
