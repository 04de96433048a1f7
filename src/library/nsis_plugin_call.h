#pragma once

#include <array>
#include <cstddef>

#include "common/error.h"
#include "library/libpath.h"
#include "library/nsis_stack.h"
#include "runtime/heap.h"

namespace libpath {

inline constexpr const char* kNotAnsiMessage =
    "The directory holds characters that the ANSI code page cannot hold: nothing was done.";

// One call of a plugin function: `libpath::Install DIRECTORY` or, `withLocation`,
// `libpath::InstallIn KEY VALUE DIRECTORY`. Pops the texts in that order as the installer gave
// them (an entry missing from the stack is a null text), calls `call` (key, value, directory,
// message, message size, all in the installer's own text; key and value null for the directory
// alone) and pushes the message, then the code that `call` gives, so that the installer pops the
// code first. The stack holds those two in every outcome that leaves memory for them. A directory
// alone is the 2.0 IDE's, which reads its search path in the ANSI code page: one that the code
// page cannot hold is refused with code 3.
template <typename Char, typename Services, typename Call>
void CallWithTexts(NsisStack<Char, Services>& stack, bool withLocation, Call call) {
  const std::size_t size = stack.StringSize() + 1;
  const std::size_t count = withLocation ? 3 : 1;
  // The texts and the message, one after the other.
  auto* const memory = static_cast<Char*>(AllocateBytes((count + 1) * size * sizeof(Char)));
  // Key, value and directory: the last one alone for a directory alone.
  std::array<const Char*, 3> texts{};
  for (std::size_t popped = 0; popped < count; ++popped) {
    Char* const text = memory == nullptr ? nullptr : memory + popped * size;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): below 3, count at most 3
    texts[3 - count + popped] = stack.Pop(text, size) == NsisPop::Taken ? text : nullptr;
  }
  int code = LIBPATH_ERROR;
  bool pushed = false;
  if (memory != nullptr) {
    Char* const message = memory + count * size;
    const auto messageSize = static_cast<unsigned int>(stack.StringSize());
    // The message's memory is room enough for the directory in ANSI, whose characters take two
    // bytes at most, until the answer is written there.
    if (!withLocation && texts[2] != nullptr &&
        !stack.HoldsAnsi(texts[2], reinterpret_cast<char*>(message), size * sizeof(Char))) {
      stack.FromAnsi(kNotAnsiMessage, message, messageSize);
      code = LIBPATH_NO_DIRECTORY;
    } else {
      code = call(texts[0], texts[1], texts[2], message, messageSize);
    }
    pushed = stack.PushText(message);
  } else {
    pushed = stack.Push(kOutOfMemoryMessage);
  }
  FreeBytes(memory);
  const std::array<char, 2> codeText = {static_cast<char>('0' + code), '\0'};
  if (pushed) {
    stack.Push(codeText.data());
  }
}

}  // namespace libpath
