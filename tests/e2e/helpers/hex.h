#pragma once

#include <string>

// Bytes travel between the tests and the helpers as hexadecimal, so that no argument quoting or
// code page conversion can change them on the way.
std::string FromHex(const std::string& hex);
std::string ToHex(const std::string& bytes);
