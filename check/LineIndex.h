#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace linderia::check {

// Line numbers of a text, so that a finding can say where in the file it is.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    // The 1-based line holding the byte at `offset`; 1 for a negative offset.
    int lineAt(std::ptrdiff_t offset) const;

private:
    std::vector<std::size_t> breaks_;
};

}  // namespace linderia::check
