#include "common/error.h"

#include <cstddef>

namespace libpath {

ErrorMessage MessageOf(const Error& error) {
  const char* const message = error.messageTemplate;
  const char* placeholder = message;
  while (*placeholder != '\0' && (placeholder[0] != '%' || placeholder[1] != 's')) {
    ++placeholder;
  }
  const bool hasPlaceholder = *placeholder != '\0';
  const std::string_view before(message, static_cast<std::size_t>(placeholder - message));
  const std::string_view argument = hasPlaceholder ? error.argument : "";
  const std::string_view after = hasPlaceholder ? placeholder + 2 : "";
  const std::string_view last = !after.empty() ? after : !argument.empty() ? argument : before;
  return {before, argument, after, !last.empty() && last.back() != '.' ? "." : ""};
}

}  // namespace libpath
