#pragma once

#include <string>

namespace libpath {

// Base of the tool's own errors: a class name and a message for the error report, and the code
// address at which the error was raised.
class Exception {
 public:
  Exception(std::string message, const void* raiseAddress);
  virtual ~Exception() = default;

  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  Exception(Exception&&) noexcept = default;
  Exception& operator=(Exception&&) noexcept = default;

  [[nodiscard]] virtual const char* ClassName() const;
  [[nodiscard]] const std::string& Message() const { return message_; }
  // Null when the raise site is unknown.
  [[nodiscard]] const void* RaiseAddress() const { return raiseAddress_; }

 private:
  std::string message_;
  const void* raiseAddress_;
};

}  // namespace libpath
