#include <windows.h>

#include "common/system_code_page.h"

namespace libpath {

CodePage SystemAnsiCodePage() {
  return CodePage::WithLeadBytes([](unsigned char code) { return IsDBCSLeadByte(code) != FALSE; });
}

}  // namespace libpath
