/*
 * Tests and repairs UTF-8 by its byte patterns alone, without decoding a code point. The validity
 * test takes each sequence's length from its lead byte, checks the second byte against that lead
 * and the rest as plain continuations; the tail cutter uses the same lengths from the other end of
 * the text.
 */
#include "io/TextEncoding.h"

namespace linderia {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The second byte's allowed range depends on the lead: it is what excludes overlong forms,
// surrogates and code points above U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    if (lead == 0xE0)
        return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED)
        return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0)
        return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4)
        return second >= 0x80 && second <= 0x8F;
    return isContinuation(second);
}

}  // namespace

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could open only overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(lead);
        // Checked before any byte past the lead is read; i < size, so the subtraction cannot wrap.
        if (length == 0 || size - i < length)
            return false;
        if (!secondByteFits(lead, bytes[i + 1]))
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(bytes[i + k]))
                return false;
        }
        i += length;
    }
    return true;
}

void appendLatin1AsUtf8(std::string_view text, std::string& out)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
            continue;
        }
        // 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}

void dropIncompleteUtf8Tail(std::string& text)
{
    const std::size_t size = text.size();
    std::size_t lead = size;
    while (lead > 0 && size - lead < 4) {
        --lead;
        if (!isContinuation(static_cast<unsigned char>(text[lead])))
            break;
    }
    if (lead == size)
        return;
    const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[lead]));
    // For "a" 0xE2 0x82 the lead is at 1 and wants 3 bytes where 2 are left, so only "a" stays. A
    // byte that cannot lead has length 0 and is kept.
    if (length > size - lead)
        text.resize(lead);
}

}  // namespace linderia
