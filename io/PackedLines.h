#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/ParcelEntry.h"

namespace linderia {

// Texts gathered one after another, each behind its length, in blocks of a megabyte. A list
// grown one std::string at a time moves every text it holds at each doubling and takes 32 bytes
// for each however short it is: for a hatch of millions of vertices, taking that memory from the
// system page by page costs more than reading the drawing. Packed, a coordinate takes about 13
// bytes, and a caller that only passes the texts on (the command line's JSON) never needs a
// std::string for any of them.
class PackedLines {
public:
    // Appends a text. Never fails but for memory.
    void add(std::string_view text);

    // Number of texts held.
    std::size_t size() const { return count_; }

    // Calls `visit` with each text in order, as a view valid during the call.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (const std::string& block : blocks_) {
            for (std::size_t at = 0; at < block.size();) {
                const std::size_t length = readLength(block, at);
                visit(std::string_view(block).substr(at, length));
                at += length;
            }
        }
    }

    // The texts as lines, sized exactly; the pack is left empty, its blocks freed as they are
    // copied out.
    Lines take();

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxHeaderBytes = (sizeof(std::size_t) * 8 + 6) / 7;

    // A length in 7-bit groups, lowest first, the high bit set on all but the last: one byte
    // for any coordinate. Returns the bytes written to `out`.
    static std::size_t writeLength(std::size_t length, char* out);

    // Reads the length written at `at` and moves `at` past it.
    static std::size_t readLength(const std::string& block, std::size_t& at)
    {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(block[at++]);
            length |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return length;
        }
    }

    std::vector<std::string> blocks_;
    std::size_t count_ = 0;
};

}  // namespace linderia
