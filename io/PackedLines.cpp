/*
 * Packs texts end to end into large string blocks and unpacks them into separate lines. A text and
 * its length header stay together in one block, so each block can be decoded by itself.
 */
#include "io/PackedLines.h"

#include <algorithm>

namespace linderia {

void PackedLines::add(std::string_view text)
{
    char header[kMaxHeaderBytes];
    const std::size_t headerBytes = writeLength(text.size(), header);
    const std::size_t needed = headerBytes + text.size();
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < needed) {
        blocks_.emplace_back();
        // A text too large for a normal block gets one of its own size.
        blocks_.back().reserve(std::max(kBlockBytes, needed));
    }
    blocks_.back().append(header, headerBytes).append(text);
    ++count_;
}

Lines PackedLines::take()
{
    Lines all;
    all.reserve(count_);
    for (std::string& block : blocks_) {
        for (std::size_t at = 0; at < block.size();) {
            const std::size_t length = readLength(block, at);
            all.emplace_back(block, at, length);
            at += length;
        }
        // Frees the block's memory now; clear() could keep it.
        std::string().swap(block);
    }
    blocks_.clear();
    count_ = 0;
    return all;
}

std::size_t PackedLines::writeLength(std::size_t length, char* out)
{
    std::size_t written = 0;
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        // 300 is written as AC 02: its low 7 bits, 0x2C, with the high bit set, then the remaining
        // 2.
        out[written++] = static_cast<char>(length != 0 ? low | 0x80 : low);
    } while (length != 0);
    return written;
}

}  // namespace linderia
