/*
 * Gathers, counts and trims whitespace-separated text; splitting and counting run the same scan,
 * so their totals agree.
 */
#include "gml/PositionList.h"

namespace linderia {

std::vector<std::string_view> splitPositionList(std::string_view text)
{
    std::vector<std::string_view> values;
    forEachPositionValue(text, [&](std::string_view value) { values.push_back(value); });
    return values;
}

std::size_t countPositionValues(std::string_view text)
{
    std::size_t count = 0;
    forEachPositionValue(text, [&](std::string_view) { ++count; });
    return count;
}

std::string_view trimXmlSpace(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text leaves here, since substr throws when asked to start at npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace linderia
