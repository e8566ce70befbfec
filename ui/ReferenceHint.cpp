#include "ui/ReferenceHint.h"

#include <cstddef>

namespace linderia {

namespace {

// The number of characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U)
            ++count;
    }
    return count;
}

}  // namespace

bool needsReferenceHint(const ParcelEntry& entry)
{
    if (entry.kind != ReferenceKind::Cadastral)
        return false;
    return characterCount(entry.ERefCatas) != 14;
}

}  // namespace linderia
