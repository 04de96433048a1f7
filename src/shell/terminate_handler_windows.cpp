// Replaces the C++ run-time's default terminate handler, which demangles the type of an uncaught
// exception to print it on standard error. A GUI program has no standard error, and the
// demangler it links in is a third of the program's size. Nothing escapes the application's
// error report anyway: this runs only if reporting itself fails, and then ends the process the
// same way the default handler does after its print.
#include <cstdlib>

namespace __gnu_cxx {  // NOLINT(bugprone-reserved-identifier,cert-dcl58-cpp)

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
