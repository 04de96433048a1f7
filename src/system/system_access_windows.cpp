#include <windows.h>

#include "system/system_access.h"

namespace libpath {
namespace {

// The lead bytes of the ANSI code page that Windows runs with.
CodePage SystemAnsiCodePage() {
  // One call for the whole table: the code page's ranges of lead bytes, ended by a pair of zeros.
  CPINFO info{};
  if (GetCPInfo(CP_ACP, &info) == FALSE) {
    return {};
  }
  return CodePage::WithLeadBytes([&info](unsigned char code) {
    for (std::size_t pair = 0; pair + 1 < MAX_LEADBYTES && info.LeadByte[pair] != 0; pair += 2) {
      if (code >= info.LeadByte[pair] && code <= info.LeadByte[pair + 1]) {
        return true;
      }
    }
    return false;
  });
}

}  // namespace

WindowsSystem::WindowsSystem() : access_{SystemAnsiCodePage(), registry_, lock_} {}

}  // namespace libpath
