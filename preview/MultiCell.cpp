#include "preview/MultiCell.h"

#include <cstring>
#include <new>

namespace linderia {

void MultiCell::assign(std::string_view text)
{
    char next[kBytes];
    if (text.size() <= kInPlace) {
        // An empty view may point nowhere, which memcpy may not be given.
        if (!text.empty())
            std::memcpy(next, text.data(), text.size());
        next[kInPlace] = static_cast<char>(text.size());
    } else {
        const std::size_t size = text.size();
        char* given = static_cast<char*>(::operator new(sizeof size + size));
        std::memcpy(given, &size, sizeof size);
        std::memcpy(given + sizeof size, text.data(), size);
        std::memcpy(next, &given, sizeof given);
        next[kInPlace] = static_cast<char>(kInBlock);
    }
    // Only now is the old text, which `text` may be part of, let go.
    release();
    std::memcpy(bytes_, next, kBytes);
}

void MultiCell::release() noexcept
{
    if (inBlock())
        ::operator delete(block());
    setEmpty();
}

void MultiCell::swap(MultiCell& other) noexcept
{
    char held[kBytes];
    std::memcpy(held, bytes_, kBytes);
    std::memcpy(bytes_, other.bytes_, kBytes);
    std::memcpy(other.bytes_, held, kBytes);
}

}  // namespace linderia
