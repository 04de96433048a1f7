#include "library/stand_in_nsis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "library/nsis_plugin_call.h"

namespace libpath {
namespace testing {
namespace {

StandInNsis* theNsis = nullptr;

StandInNsis& TheNsis() {
  EXPECT_NE(theNsis, nullptr) << "no stand-in NSIS lives";
  return *theNsis;
}

}  // namespace

StandInNsis::StandInNsis() {
  EXPECT_EQ(theNsis, nullptr) << "two stand-in NSIS at once";
  theNsis = this;
}

StandInNsis::~StandInNsis() {
  while (top != nullptr) {
    Pop();
  }
  theNsis = nullptr;
}

void StandInNsis::Push(const NsisString& text) {
  auto* entry = static_cast<NsisStackEntry*>(
      AllocateEntry(sizeof(NsisStackEntry) + kStringSize * sizeof(NsisChar)));
  std::copy(text.begin(), text.end(), static_cast<NsisChar*>(entry->text));
  entry->next = top;
  top = entry;
}

NsisString StandInNsis::Pop() {
  NsisStackEntry* entry = top;
  top = entry->next;
  NsisString text(static_cast<const NsisChar*>(entry->text));
  FreeEntry(entry);
  return text;
}

std::size_t StandInNsis::Depth() const {
  std::size_t depth = 0;
  for (const NsisStackEntry* entry = top; entry != nullptr; entry = entry->next) {
    ++depth;
  }
  return depth;
}

NsisStack StandInNsis::PluginStack() { return {&top, static_cast<int>(kStringSize)}; }

void* StandInNsis::AllocateEntry(std::size_t bytes) {
  if (entriesLeft == 0) {
    return nullptr;
  }
  --entriesLeft;
  void* entry = std::calloc(1, bytes);  // NOLINT(*-no-malloc,*-owning-memory)
  entries.insert(entry);
  return entry;
}

void StandInNsis::FreeEntry(void* entry) {
  EXPECT_EQ(entries.erase(entry), 1U) << "an entry freed that was not given";
  std::free(entry);  // NOLINT(*-no-malloc,*-owning-memory)
}

NsisString Widen(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace testing

// What the plugin's stack takes from Windows, from the stand-in that lives.
void* AllocateNsisEntry(std::size_t bytes) { return testing::TheNsis().AllocateEntry(bytes); }

void FreeNsisEntry(void* entry) { testing::TheNsis().FreeEntry(entry); }

bool NsisTextToAnsi(const NsisChar* text, char* ansi, std::size_t size) {
  ++testing::TheNsis().conversions;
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

void NsisTextFromAnsi(const char* ansi, NsisChar* out, std::size_t size) {
  std::size_t length = 0;
  for (; ansi[length] != '\0' && length + 1 < size; ++length) {
    out[length] = static_cast<NsisChar>(static_cast<unsigned char>(ansi[length]));
  }
  out[length] = 0;
}

}  // namespace libpath
