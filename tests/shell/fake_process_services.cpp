#include "shell/fake_process_services.h"

#include <new>

namespace libpath::testing {

void FakeProcessServices::ShowMessageBox(const std::string& text, const std::string& title,
                                         std::uint32_t style) {
  log_.emplace_back("MessageBox");
  if (showingFails) {
    throw std::bad_alloc();
  }
  shown.push_back(ShownMessageBox{text, title, style});
}

}  // namespace libpath::testing
