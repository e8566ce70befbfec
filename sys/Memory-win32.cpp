#include <cstdint>
#include <cstring>

#include <windows.h>

#include "sys/Memory.h"

namespace linderia::sys {

const char* findBytes(const char* haystack, std::size_t haystackLength, const char* needle,
                      std::size_t needleLength)
{
    if (needleLength == 0)
        return haystack;
    if (needleLength > haystackLength)
        return nullptr;
    const char* const last = haystack + (haystackLength - needleLength);
    for (const char* from = haystack; from <= last;) {
        const auto* first = static_cast<const char*>(
            std::memchr(from, needle[0], static_cast<std::size_t>(last - from) + 1));
        if (!first)
            return nullptr;
        if (std::memcmp(first, needle, needleLength) == 0)
            return first;
        from = first + 1;
    }
    return nullptr;
}

char* mapAligned(std::size_t size, std::size_t alignment)
{
    // VirtualAlloc gives 64 KB boundaries: reserve a span with room to align, give it back and
    // take the aligned part at once; another thread may take the place between, so try again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        void* const span = VirtualAlloc(nullptr, size + alignment, MEM_RESERVE, PAGE_NOACCESS);
        if (!span)
            return nullptr;
        const auto address = reinterpret_cast<std::uintptr_t>(span);
        void* const aligned =
            reinterpret_cast<void*>((address + alignment - 1) / alignment * alignment);
        VirtualFree(span, 0, MEM_RELEASE);
        if (void* const got = VirtualAlloc(aligned, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
            return static_cast<char*>(got);
    }
    return nullptr;
}

void unmapAligned(char* start, std::size_t /*size*/)
{
    VirtualFree(start, 0, MEM_RELEASE);
}

}  // namespace linderia::sys
