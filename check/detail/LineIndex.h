#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace linderia::check {

// Line numbers of a text, so that a finding can say where in the file it is.
class LineIndex {
public:
    // Throws std::length_error for a text of more than 4 GiB, whose offsets it does not hold.
    explicit LineIndex(std::string_view text);

    // The 1-based line holding the byte at `offset`; 1 for a negative offset.
    int lineAt(std::ptrdiff_t offset) const;

private:
    // The offset of each line feed: four bytes each, for a file of a million lines.
    std::vector<std::uint32_t> breaks_;
};

}  // namespace linderia::check
