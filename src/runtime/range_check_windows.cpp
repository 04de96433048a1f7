// The standard library's range checks end here where they would throw. The programs pass it no
// position out of range; should one ever be, the run ends with exit code 1, as after an error
// that could not be shown, rather than go on with a wrong text.
#include <windows.h>

namespace std {  // NOLINT(cert-dcl58-cpp)

// The library declares it so.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,cert-dcl50-cpp)
[[noreturn]] void __throw_out_of_range_fmt(const char* /*format*/, ...) { ExitProcess(1); }

}  // namespace std
