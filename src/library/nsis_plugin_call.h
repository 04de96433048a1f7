#pragma once

#include <array>
#include <cstddef>

#include "common/error.h"
#include "common/text.h"
#include "library/libpath.h"
#include "library/nsis_stack.h"

namespace libpath {

inline constexpr const char* kNotAnsiMessage =
    "The directory holds characters that the ANSI code page cannot hold: nothing was done.";

// One call of a plugin function that takes a directory, `libpath::Install DIRECTORY` say: pops
// the directory, calls `call` (a library function: directory, message, message size) and pushes
// its message, then its code, so that the installer pops the code first. The stack holds those
// two in every outcome that leaves memory for them; an empty stack counts as no directory.
template <typename Char, typename Call>
void CallWithDirectory(NsisStack<Char>& stack, Call call) {
  const std::size_t size = stack.StringSize();
  // A character of a double-byte code page takes two bytes.
  Result<Text> directory = Text::OfLength(size * 2);
  Result<Text> message = Text::OfLength(size);
  const bool haveMemory = !directory.Failed() && !message.Failed();
  const NsisPop popped =
      haveMemory ? stack.Pop(directory.Value().Data(), size * 2 + 1) : stack.Pop(nullptr, 0);
  int code = LIBPATH_ERROR;
  const char* answer = kOutOfMemoryMessage;
  if (popped == NsisPop::NotAnsi) {
    code = LIBPATH_NO_DIRECTORY;
    answer = kNotAnsiMessage;
  } else if (haveMemory) {
    code = call(popped == NsisPop::Empty ? nullptr : directory.Value().CString(),
                message.Value().Data(), static_cast<unsigned int>(size));
    answer = message.Value().CString();
  }
  const std::array<char, 2> codeText = {static_cast<char>('0' + code), '\0'};
  if (stack.Push(answer)) {
    stack.Push(codeText.data());
  }
}

}  // namespace libpath
