#pragma once

// Memory and byte calls that only some systems have.

#include <cstddef>

namespace linderia::sys {

// The first occurrence of `needle` in `haystack`, or nullptr.
const char* findBytes(const char* haystack, std::size_t haystackLength, const char* needle,
                      std::size_t needleLength);

// Maps `size` bytes, a multiple of `alignment` (a power of two of at least 64 KB), at an
// address that is a multiple of `alignment`, asking for huge pages where the system has them;
// nullptr when the system has no memory for it. Given back with unmapAligned.
char* mapAligned(std::size_t size, std::size_t alignment);
void unmapAligned(char* start, std::size_t size);

}  // namespace linderia::sys
