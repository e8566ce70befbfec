#include "check/detail/LineIndex.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace linderia::check {
namespace {

// Every byte's line is one more than the line feeds before it, wherever the feeds fall in the
// eight-byte steps the index reads the text in, and whatever the bytes around them are: a
// vertical tab right after a feed differs from one by its lowest bit alone.
TEST(LineIndex, EachByteIsOnTheLineItsFeedsBeforeItGive)
{
    std::string text;
    unsigned state = 12345;
    for (int line = 0; line < 200; ++line) {
        state = state * 1103515245 + 12345;
        const std::size_t length = (state >> 16) % 19;  // empty lines too
        for (std::size_t k = 0; k < length; ++k)
            text += static_cast<char>(k % 3 == 0 ? '\x0b' : k % 3 == 1 ? '\x8a' : 'x');
        text += (state >> 8) % 4 == 0 ? "\r\n" : "\n";
    }
    text += "without a feed at the end";
    for (std::size_t skip = 0; skip < 8; ++skip) {
        const std::string_view part = std::string_view(text).substr(skip);
        const LineIndex lines(part);
        for (std::size_t offset = 0; offset < part.size(); ++offset) {
            const auto feeds = std::count(part.begin(), part.begin() + offset, '\n');
            ASSERT_EQ(lines.lineAt(static_cast<std::ptrdiff_t>(offset)), feeds + 1)
                << "offset " << offset << " of the text from byte " << skip;
        }
    }
    EXPECT_EQ(LineIndex("").lineAt(0), 1);
    EXPECT_EQ(LineIndex("\n\n\n").lineAt(2), 3);
    EXPECT_EQ(LineIndex("a\nb").lineAt(-1), 1);
}

}  // namespace
}  // namespace linderia::check
