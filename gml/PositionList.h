#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace linderia {

inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Calls `take` with each value of a gml:posList or gml:pos text, in order, as an XML list reads
// them: the pieces between runs of blanks, tabs, carriage returns and line feeds, so that a file
// writing one pair per line, or indenting them, gives the same values as one writing single
// blanks. A text of only whitespace gives none. The pieces point into `text`.
template <class Take>
void forEachPositionValue(std::string_view text, Take&& take)
{
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && isXmlSpace(text[i]))
            ++i;
        if (i == text.size())
            return;
        const std::size_t start = i;
        while (i < text.size() && !isXmlSpace(text[i]))
            ++i;
        take(text.substr(start, i - start));
    }
}

// The values forEachPositionValue gives, gathered. Never fails but for memory.
std::vector<std::string_view> splitPositionList(std::string_view text);

// How many values forEachPositionValue gives. Never fails.
std::size_t countPositionValues(std::string_view text);

// `text` without the blanks, tabs, carriage returns and line feeds around it, as XML reads a
// number or a name written with indentation. Points into `text`. Never fails.
std::string_view trimXmlSpace(std::string_view text);

}  // namespace linderia
