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

std::string referenceHint(const ParcelEntry& entry)
{
    const std::size_t length = characterCount(entry.ERefCatas);
    if (length > 14)
        return kReferenceHint;
    return "Si va a rellenar la Referencia Catastral real para validar el GML en catastro, "
           "recuerde que tiene 14 caracteres; la escrita tiene " +
           std::to_string(length) + ".";
}

bool needsReferenceHint(const ParcelEntry& entry)
{
    if (entry.kind != ReferenceKind::Cadastral)
        return false;
    return characterCount(entry.ERefCatas) != 14;
}

}  // namespace linderia
