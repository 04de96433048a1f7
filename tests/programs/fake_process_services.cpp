#include "programs/fake_process_services.h"

namespace libpath::testing {

void FakeProcessServices::ShowMessageBox(const char* text, const char* title, std::uint32_t style) {
  log_.emplace_back("MessageBox");
  shown.push_back(ShownMessageBox{text, title, style});
}

}  // namespace libpath::testing
