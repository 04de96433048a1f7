#pragma once

#include "common/encoding.h"
#include "system/ansi_conversion.h"
#include "system/registry.h"
#include "system/search_path_lock.h"
#include "system/wide_registry.h"

namespace libpath {

// What Windows gives a call, behind its seams: the images hand over Windows' own functions, the
// tests fakes, and call_wiring.h makes each kind of call from them. An image hands only what its
// calls take, so that it holds no code for the rest.
struct SystemFunctions {
  MutexFunctions& mutexes;
  // The ANSI calls': the registry, and the ANSI code page that Windows runs with.
  RegistryFunctions* ansiRegistry = nullptr;
  Encoding ansiCodePage{};
  // The library's: text converted between the ANSI code page and UTF-16, for its ANSI calls;
  // and the wide registry, null on Windows 95, 98 and Me, which have none.
  AnsiConversion* ansiConversion = nullptr;
  WideRegistryFunctions* wideRegistry = nullptr;
};

// The lead bytes of the ANSI code page that Windows runs with (ansi_code_page_windows.cpp).
Encoding WindowsAnsiCodePage();

}  // namespace libpath
