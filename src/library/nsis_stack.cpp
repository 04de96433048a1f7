#include "library/nsis_stack.h"

namespace libpath {
namespace {

// An entry with room for the string size, zeroed; null when no memory is left.
NsisStackEntry* NewEntry(const NsisStack& stack) {
  return static_cast<NsisStackEntry*>(
      AllocateNsisEntry(sizeof(NsisStackEntry) + stack.stringSize * sizeof(NsisChar)));
}

void PushEntry(const NsisStack& stack, NsisStackEntry* entry) {
  entry->next = *stack.top;
  *stack.top = entry;
}

}  // namespace

bool PopText(const NsisStack& stack, NsisChar* out, std::size_t size) {
  NsisStackEntry* const entry = *stack.top;
  if (entry == nullptr) {
    return false;
  }
  *stack.top = entry->next;
  if (out != nullptr) {
    CopyNsisText(static_cast<const NsisChar*>(entry->text), out, size);
  }
  FreeNsisEntry(entry);
  return true;
}

bool PushText(const NsisStack& stack, const NsisChar* text) {
  NsisStackEntry* const entry = NewEntry(stack);
  if (entry == nullptr) {
    return false;
  }
  CopyNsisText(text, static_cast<NsisChar*>(entry->text), stack.stringSize);
  PushEntry(stack, entry);
  return true;
}

bool PushAnsi(const NsisStack& stack, const char* text) {
  NsisStackEntry* const entry = NewEntry(stack);
  if (entry == nullptr) {
    return false;
  }
  NsisTextFromAnsi(text, static_cast<NsisChar*>(entry->text), stack.stringSize);
  PushEntry(stack, entry);
  return true;
}

void CopyNsisText(const NsisChar* text, NsisChar* out, std::size_t size) {
  if (size == 0) {
    return;
  }
  std::size_t length = 0;
  for (; text[length] != NsisChar() && length + 1 < size; ++length) {
    out[length] = text[length];
  }
  out[length] = NsisChar();
}

}  // namespace libpath
