#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace libpath {

// An error that ends a run and is reported: its class name, its message (a template in which
// "%s" stands for `argument`) and the code address at which it was raised. It owns no memory, so
// that running out of memory can be carried like any other error, and it is kept small, since
// every step's result carries one.
struct Error {
  const char* className;
  const char* messageTemplate;
  const char* argument = "";
  // Null when the raise site is unknown.
  const void* raiseAddress = nullptr;
};

// What running out of memory says, in an error report and in a plugin's answer alike.
inline constexpr char kOutOfMemoryMessage[] = "Out of memory.";  // NOLINT(*-avoid-c-arrays): one object
inline constexpr Error kOutOfMemory{"EOutOfMemory", kOutOfMemoryMessage, "", nullptr};

// The message of an error as its report shows it, in parts so that it can be written without
// memory of its own: the template with its first "%s" replaced by the argument, and a full stop
// at the end unless it ends with one.
struct ErrorMessage {
  std::string_view before;
  std::string_view argument;
  std::string_view after;
  std::string_view fullStop;
};
ErrorMessage MessageOf(const Error& error);

// A step's value, or the error that stopped it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(const Error& error) : error_(error) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool Failed() const { return !value_.has_value(); }
  // Only when not failed.
  [[nodiscard]] T& Value() { return *value_; }
  [[nodiscard]] const T& Value() const { return *value_; }
  // Only when failed.
  [[nodiscard]] const Error& GetError() const { return error_; }

 private:
  std::optional<T> value_;
  Error error_;
};

// What a step that gives no value ends with: the error that stopped it, or none.
using MaybeError = std::optional<Error>;

}  // namespace libpath
