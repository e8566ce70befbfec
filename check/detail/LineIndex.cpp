#include "check/detail/LineIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace linderia::check {

namespace {

// Calls `take` with the offset of each line feed of `text`, in order. A parcel file has hundreds
// of thousands of short lines: eight bytes are looked at together, where a search per line would
// pay its start-up on each.
template <class Take>
void forEachLineFeed(std::string_view text, Take take)
{
    constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t i = 0;
    for (; text.size() - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        const std::uint64_t x = word ^ kLineFeeds;  // a zero byte where a line feed stands
        // The high bit of each byte that is zero, and of no other: adding 0x7F to the low seven
        // bits carries into the high bit unless they are all zero, and the byte's own high bit
        // is or-ed in; no carry crosses into the next byte.
        std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
        // The text's first byte is the word's lowest on a little-endian machine.
        while (zeros != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                take(i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
                zeros &= zeros - 1;
            } else {
                const int high = std::countl_zero(zeros);
                take(i + static_cast<std::size_t>(high) / 8);
                zeros &= ~(std::uint64_t{1} << (63 - high));
            }
        }
    }
    for (; i < text.size(); ++i) {
        if (text[i] == '\n')
            take(i);
    }
}

}  // namespace

LineIndex::LineIndex(std::string_view text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("LineIndex: text of more than 4 GiB");
    // Counted first, so that a file of a million lines fills one array instead of moving it at
    // each doubling.
    std::size_t count = 0;
    forEachLineFeed(text, [&](std::size_t) { ++count; });
    breaks_.reserve(count);
    forEachLineFeed(text,
                    [&](std::size_t at) { breaks_.push_back(static_cast<std::uint32_t>(at)); });
}

int LineIndex::lineAt(std::ptrdiff_t offset) const
{
    if (offset < 0)
        return 1;
    const auto before =
        std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::uint64_t>(offset),
                         [](std::uint32_t lineFeed, std::uint64_t at) { return lineFeed < at; });
    return static_cast<int>(before - breaks_.begin()) + 1;
}

}  // namespace linderia::check
