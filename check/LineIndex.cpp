#include "check/LineIndex.h"

#include <algorithm>

namespace linderia::check {

LineIndex::LineIndex(std::string_view text)
{
    // Counted first, so that a file of a million lines fills one array instead of moving it at
    // each doubling.
    breaks_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        breaks_.push_back(i);
}

int LineIndex::lineAt(std::ptrdiff_t offset) const
{
    if (offset < 0)
        return 1;
    const auto before =
        std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(before - breaks_.begin()) + 1;
}

}  // namespace linderia::check
