#include "gml/PositionList.h"

namespace linderia {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::vector<std::string_view> splitPositionList(std::string_view text)
{
    std::vector<std::string_view> values;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && isXmlSpace(text[i]))
            ++i;
        if (i == text.size())
            return values;
        const std::size_t start = i;
        while (i < text.size() && !isXmlSpace(text[i]))
            ++i;
        values.push_back(text.substr(start, i - start));
    }
}

std::string_view trimXmlSpace(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace linderia
