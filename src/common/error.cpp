#include "common/error.h"

#include <algorithm>

namespace libpath {

ErrorMessage MessageOf(const Error& error) {
  const std::string_view message = error.messageTemplate;
  const std::size_t placeholder = std::min(message.find("%s"), message.size());
  const bool hasPlaceholder = placeholder < message.size();
  std::string_view after = message;
  after.remove_prefix(hasPlaceholder ? placeholder + 2 : message.size());
  const std::string_view before = message.substr(0, placeholder);
  const std::string_view argument = hasPlaceholder ? error.argument : "";
  const std::string_view last = !after.empty() ? after : !argument.empty() ? argument : before;
  return {before, argument, after, !last.empty() && last.back() != '.' ? "." : ""};
}

}  // namespace libpath
