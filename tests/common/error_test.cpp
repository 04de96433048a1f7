#include "common/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace libpath {
namespace {

// The message of an error as a report shows it: its parts one after the other.
std::string Shown(const Error& error) {
  const ErrorMessage message = MessageOf(error);
  return std::string(message.before) + std::string(message.argument) + std::string(message.after) +
         std::string(message.fullStop);
}

TEST(ErrorTest, TheMessagePutsTheArgumentInPlaceOfTheFirstPlaceholderAndEndsWithOneFullStop) {
  struct Case {
    std::string messageTemplate;
    std::string argument;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Out of memory", "", "Out of memory."},
      {"Done.", "", "Done."},
      {"", "", ""},
      {"Ends in quote'", "", "Ends in quote'."},
      {"'%s'", "SearchPath", "'SearchPath'."},
      {"at the end: %s", "x.", "at the end: x."},
      {"at the end: %s", "x", "at the end: x."},
      {"%s", "", ""},
      {"%s and %s", "a", "a and %s."},
      {"no placeholder", "ignored", "no placeholder."},
  };
  for (const Case& message : cases) {
    EXPECT_EQ(Shown(Error{"E", message.messageTemplate.c_str(), message.argument.c_str()}), message.shown)
        << message.messageTemplate;
  }
}

}  // namespace
}  // namespace libpath
