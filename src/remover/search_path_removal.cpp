#include "remover/search_path_removal.h"

#include <algorithm>

#include "common/ascii_case.h"
#include "core/stands_first.h"

namespace libpath {
namespace {
constexpr char kSeparator = ';';
}  // namespace

std::optional<std::string> RemoveFromSearchPath(std::string_view oldValue,
                                                std::string_view directory,
                                                const CodePage& codePage) {
  if (directory.empty()) {
    return std::nullopt;  // it would stand first everywhere and never be gone
  }
  bool removed = false;
  // Repeated, so that a second removal finds nothing left even of a directory that holds ";".
  std::string_view rest = oldValue;
  while (StandsFirst(rest, directory, codePage)) {
    rest.remove_prefix(std::min(rest.size(), directory.size() + 1));
    removed = true;
  }

  // Entries are taken as the text splits at every ";", a final empty one included, so that the
  // kept entries joined with ";" are exactly the old text without the removed ones.
  std::string newValue;
  newValue.reserve(rest.size());
  bool keptAny = false;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(rest.find(kSeparator, start), rest.size());
    const std::string_view entry = rest.substr(start, end - start);
    if (EqualIgnoringAsciiCase(entry, directory, codePage)) {
      removed = true;
    } else {
      if (keptAny) {
        newValue += kSeparator;
      }
      newValue += entry;
      keptAny = true;
    }
    if (end == rest.size()) {
      break;
    }
    start = end + 1;
  }
  if (!removed) {
    return std::nullopt;
  }
  return newValue;
}

}  // namespace libpath
