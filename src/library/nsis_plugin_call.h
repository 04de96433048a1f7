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

// One call of a plugin function that takes `Count` texts: pops them in that order as the
// installer gave them (an entry missing from the stack is a null text), calls `call` with them,
// the installer's memory for the message and its size, and pushes the message, then the code
// that `call` gives, so that the installer pops the code first. The stack holds those two in
// every outcome that leaves memory for them.
template <std::size_t Count, typename Char, typename Call>
void CallWithTexts(NsisStack<Char>& stack, Call call) {
  const std::size_t size = stack.StringSize() + 1;
  // The texts and the message, one after the other.
  auto* const memory = static_cast<Char*>(AllocateBytes((Count + 1) * size * sizeof(Char)));
  std::array<const Char*, Count> texts{};
  for (std::size_t index = 0; index < Count; ++index) {
    Char* const text = memory == nullptr ? nullptr : memory + index * size;
    texts[index] = stack.Pop(text, size) == NsisPop::Taken ? text : nullptr;
  }
  int code = LIBPATH_ERROR;
  bool pushed = false;
  if (memory != nullptr) {
    Char* const message = memory + Count * size;
    code = call(texts, message, static_cast<unsigned int>(stack.StringSize()));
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

// `libpath::Install DIRECTORY` and `libpath::Remove DIRECTORY`, for the 2.0 IDE, which reads its
// search path in the ANSI code page: a directory that the code page cannot hold is refused, code
// 3; else `call` (directory, message, message size) answers.
template <typename Char, typename Call>
void CallWithDirectory(NsisStack<Char>& stack, Call call) {
  CallWithTexts<1>(stack, [&stack, &call](const std::array<const Char*, 1>& texts, Char* message,
                                          unsigned int size) {
    const Char* const directory = texts[0];
    // The message's memory is room enough for the directory in ANSI, whose characters take two
    // bytes at most, until the answer is written there.
    if (directory != nullptr &&
        !stack.HoldsAnsi(directory, reinterpret_cast<char*>(message), (size + 1) * sizeof(Char))) {
      stack.FromAnsi(kNotAnsiMessage, message, size);
      return LIBPATH_NO_DIRECTORY;
    }
    return call(directory, message, size);
  });
}

// `libpath::InstallIn KEY VALUE DIRECTORY` and `libpath::RemoveIn KEY VALUE DIRECTORY`: `call`
// (key, value, directory, message, message size) answers, in the installer's own text, so that
// nothing is lost in a code page.
template <typename Char, typename Call>
void CallWithLocation(NsisStack<Char>& stack, Call call) {
  CallWithTexts<3>(stack, [&call](const std::array<const Char*, 3>& texts, Char* message,
                                  unsigned int size) {
    return call(texts[0], texts[1], texts[2], message, size);
  });
}

}  // namespace libpath
