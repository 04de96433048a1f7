#include "library/nsis_plugin_call.h"

#include <array>

#include "common/error.h"
#include "common/unit_bytes.h"
#include "library/libpath.h"
#include "library/library_call_image.h"
#include "runtime/heap.h"

namespace libpath {

PluginCall PopTexts(NsisStackEntry** stackTop, int stringSize, std::size_t count) {
  PluginCall call{NsisStack(stackTop, stringSize), nullptr, nullptr, nullptr, nullptr, 0};
  const std::size_t size = call.stack.stringSize + 1;
  call.messageSize = static_cast<unsigned int>(call.stack.stringSize);
  // The message, then the texts.
  call.message = static_cast<NsisChar*>(AllocateBytes((count + 1) * size * sizeof(NsisChar)));
  // Key, value and directory: the last one alone for a directory alone.
  const std::array<const NsisChar**, 3> texts = {&call.keyPath, &call.valueName, &call.directory};
  NsisChar* text = call.message;
  for (std::size_t popped = 3 - count; popped < 3; ++popped) {
    text = text == nullptr ? nullptr : text + size;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): below 3
    *texts[popped] = PopText(call.stack, text, size) ? text : nullptr;
  }
  return call;
}

#ifdef LIBPATH_NSIS_UNICODE
int EditDelphi2SearchPath(const PluginCall& call, DirectoryEdit edit) {
  static constexpr auto kKeyPath = Utf16OfAscii(kLibraryKeyPathText);
  static constexpr auto kValueName = Utf16OfAscii(kSearchPathValueNameText);
  if (call.message == nullptr) {
    return LIBPATH_ERROR;
  }
  // The message's memory holds the directory in ANSI, whose characters take two bytes at most,
  // until the message is written there.
  if (call.directory != nullptr &&
      !NsisTextToAnsi(call.directory, reinterpret_cast<char*>(call.message),
                      (call.messageSize + 1) * sizeof(NsisChar))) {
    NsisTextFromAnsi(kNotAnsiMessage, call.message, call.messageSize);
    return LIBPATH_NO_DIRECTORY;
  }
  return AnswerWideLibraryCall(kKeyPath.data(), kValueName.data(), call.directory, edit,
                               call.message, call.messageSize);
}

int EditSearchPathIn(const PluginCall& call, DirectoryEdit edit) {
  if (call.message == nullptr) {
    return LIBPATH_ERROR;
  }
  return AnswerWideLibraryCall(call.keyPath, call.valueName, call.directory, edit, call.message,
                               call.messageSize);
}
#else
int EditDelphi2SearchPath(const PluginCall& call, DirectoryEdit edit) {
  if (call.message == nullptr) {
    return LIBPATH_ERROR;
  }
  return AnswerLibraryCall(kDelphi2SearchPath, call.directory, edit, call.message,
                           call.messageSize);
}

int EditSearchPathIn(const PluginCall& call, DirectoryEdit edit) {
  if (call.message == nullptr) {
    return LIBPATH_ERROR;
  }
  return AnswerLibraryCall({call.keyPath, call.valueName}, call.directory, edit, call.message,
                           call.messageSize);
}
#endif

void PushAnswer(const PluginCall& call, int code) {
  const bool pushed = call.message != nullptr ? PushText(call.stack, call.message)
                                              : PushAnsi(call.stack, kOutOfMemoryMessage);
  FreeBytes(call.message);
  const std::array<char, 2> codeText = {static_cast<char>('0' + code), '\0'};
  if (pushed) {
    PushAnsi(call.stack, codeText.data());
  }
}

}  // namespace libpath
