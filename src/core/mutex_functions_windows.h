#pragma once

#include "core/mutex_functions.h"

namespace libpath {

// The named mutexes of kernel32, in their ANSI forms.
class WindowsMutexFunctions final : public MutexFunctions {
 public:
  MutexHandle CreateNamed(const char* name) override;
  bool Wait(MutexHandle mutex, std::uint32_t timeoutMs) override;
  void Release(MutexHandle mutex) override;
  void Close(MutexHandle mutex) override;
};

}  // namespace libpath
