#include <cstdint>
#include <cstring>

#include <sys/mman.h>

#include "sys/Memory.h"

namespace linderia::sys {

const char* findBytes(const char* haystack, std::size_t haystackLength, const char* needle,
                      std::size_t needleLength)
{
    // glibc's memmem takes a large text several times faster than a Boyer-Moore-Horspool
    // search, and never slows down on a text that repeats the needle's beginning.
    return static_cast<const char*>(memmem(haystack, haystackLength, needle, needleLength));
}

char* mapAligned(std::size_t size, std::size_t alignment)
{
    const std::size_t span = size + alignment;
    void* got = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (got == MAP_FAILED)
        return nullptr;
    char* const start = static_cast<char*>(got);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    char* const aligned =
        reinterpret_cast<char*>((address + alignment - 1) / alignment * alignment);
    if (aligned > start)
        munmap(start, static_cast<std::size_t>(aligned - start));
    char* const end = start + span;
    if (end > aligned + size)
        munmap(aligned + size, static_cast<std::size_t>(end - (aligned + size)));
    // Only advice: without it the memory is the same, in small pages.
    madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}

void unmapAligned(char* start, std::size_t size)
{
    munmap(start, size);
}

}  // namespace linderia::sys
