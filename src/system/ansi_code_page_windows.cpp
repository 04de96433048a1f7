#include <windows.h>

#include "system/system_functions.h"

namespace libpath {

Encoding WindowsAnsiCodePage() {
  // One call for the whole table: the code page's ranges of lead bytes, ended by a pair of zeros.
  CPINFO info{};
  if (GetCPInfo(CP_ACP, &info) == FALSE) {
    return {};
  }
  return Encoding::WithLeadBytes([&info](unsigned char code) {
    for (std::size_t pair = 0; pair + 1 < MAX_LEADBYTES && info.LeadByte[pair] != 0; pair += 2) {
      if (code >= info.LeadByte[pair] && code <= info.LeadByte[pair + 1]) {
        return true;
      }
    }
    return false;
  });
}

}  // namespace libpath
