#include "common/exception.h"

#include <utility>

namespace libpath {

Exception::Exception(std::string message, const void* raiseAddress)
    : message_(std::move(message)), raiseAddress_(raiseAddress) {}

const char* Exception::ClassName() const { return "Exception"; }

}  // namespace libpath
