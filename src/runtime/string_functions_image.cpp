// The C library's functions that the standard library calls in the programs: the string views'
// searches and comparisons (memchr, memcmp, strlen), and std::copy and std::move_backward, which
// copy runs of bytes and of views with memmove. Nothing calls memcpy or memset; a link that needs
// them fails rather than take them from elsewhere.
#include <cstddef>

// No loop here may be turned into a call to the function it stands in.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-loop-distribute-patterns")
#endif

extern "C" {

void* memchr(const void* text, int value, std::size_t count) {
  const auto* byte = static_cast<const unsigned char*>(text);
  for (; count > 0; --count, ++byte) {
    if (*byte == static_cast<unsigned char>(value)) {
      return const_cast<unsigned char*>(byte);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }
  }
  return nullptr;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  if (to < from) {
    while (count-- > 0) {
      *to++ = *from++;
    }
  } else {
    while (count-- > 0) {
      to[count] = from[count];
    }
  }
  return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
  const auto* a = static_cast<const unsigned char*>(left);
  const auto* b = static_cast<const unsigned char*>(right);
  for (; count > 0; --count, ++a, ++b) {
    if (*a != *b) {
      return *a < *b ? -1 : 1;
    }
  }
  return 0;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') {
    ++length;
  }
  return length;
}

}  // extern "C"
