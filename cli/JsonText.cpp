/*
 * Builds JSON as plain strings, without a document tree. The values given to jsonObject and
 * jsonList are already JSON text, so a nested value is made first and handed to its parent; member
 * names and the items of jsonArray are plain text and get escaped here. Whatever needs quotes goes
 * through appendJsonString, and both spread forms share one layout helper.
 */
#include "cli/JsonText.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>

namespace linderia::cli {

void appendJsonString(std::string& out, std::string_view text)
{
    static const char* const hex = "0123456789abcdef";
    out += '"';
    // Runs of plain characters, most texts whole, are copied at once.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Where char is signed, the bytes of a non-ASCII letter are negative and would pass for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 0x20)
            continue;
        out.append(text, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (byte >= 0x20) {
            out += '\\';
            out += c;
        } else {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    // When the last character was escaped, plainFrom equals the size and this adds nothing.
    out.append(text, plainFrom);
    out += '"';
}

std::string jsonString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    appendJsonString(out, text);
    return out;
}

std::string jsonArray(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        appendJsonString(out, items[i]);
    }
    return out + "]";
}

std::string jsonNumber(double value)
{
    // Whole numbers a double holds exactly are written as integers: 1e15 prints as
    // 1000000000000000, not 1e+15.
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    // The range is tested before the cast, which is undefined for a double that long long cannot
    // hold.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactWhole)
        return std::to_string(static_cast<long long>(value));
    if (!std::isfinite(value))
        return "null";
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

namespace {

// `items` between `open` and `close`, one a line at `level` + 1, the close at `level`.
std::string spreadOver(char open, const std::vector<std::string>& items, char close, int level)
{
    const std::string inner(4 * (level + 1), ' ');
    std::string out(1, open);
    out += '\n';
    for (std::size_t i = 0; i < items.size(); ++i)
        out += inner + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + std::string(4 * level, ' ') + close;
}

}  // namespace

std::string jsonObject(const JsonMembers& members, int level)
{
    std::vector<std::string> items;
    for (const auto& [name, value] : members)
        items.push_back(jsonString(name) + ": " + value);
    return spreadOver('{', items, '}', level);
}

std::string jsonList(const std::vector<std::string>& values, int level)
{
    return spreadOver('[', values, ']', level);
}

}  // namespace linderia::cli
