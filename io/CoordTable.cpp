#include "io/CoordTable.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

enum class Layout { BlankPair, Delimited, PointList };

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The values of a line: split at `separator`, each trimmed and without surrounding quotes; for a
// point list (separator 0) split at runs of blanks and tabs.
std::vector<std::string> fieldsOf(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    if (separator == 0) {
        std::size_t at = 0;
        while (at < line.size()) {
            while (at < line.size() && isBlank(line[at]))
                ++at;
            const std::size_t start = at;
            while (at < line.size() && !isBlank(line[at]))
                ++at;
            if (at > start)
                fields.emplace_back(line.substr(start, at - start));
        }
        return fields;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        std::string_view field =
            trimmed(line.substr(start, end == std::string_view::npos ? line.npos : end - start));
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = trimmed(field.substr(1, field.size() - 2));
        fields.emplace_back(field);
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// The value as the lists take it: a decimal comma becomes a point where the separator allows one.
std::optional<std::string> numberText(std::string value, bool decimalComma)
{
    if (decimalComma) {
        if (const std::size_t comma = value.find(','); comma != std::string::npos)
            value[comma] = '.';
    }
    if (value.empty() || !parseLocaleNumber(value, NumberSettings{"."}))
        return std::nullopt;
    return value;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The column a header gives X or Y, counted from 1; 0 when it names neither.
std::size_t namedColumn(const std::vector<std::string>& header,
                        std::initializer_list<std::string_view> names)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = lowered(header[i]);
        for (const std::string_view wanted : names) {
            if (name == wanted)
                return i + 1;
        }
    }
    return 0;
}

[[noreturn]] void lineError(std::size_t line, const std::string& name, const std::string& what)
{
    throw PlatformError("Línea " + std::to_string(line) + " de \"" + name + "\": " + what);
}

}  // namespace

CoordPairs readCoordTable(LineSource& source, const std::string& name,
                          const std::optional<CoordColumns>& columns)
{
    std::vector<std::string> lines;
    for (std::string line; source.next(line);)
        lines.push_back(line);

    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !trimmed(line).empty(); });
    CoordPairs pairs;
    if (first == lines.end())
        return pairs;

    char separator = 0;
    if (first->find(';') != std::string::npos)
        separator = ';';
    else if (first->find('\t') != std::string::npos)
        separator = '\t';
    else if (fieldsOf(*first, 0).size() == 1 && first->find(',') != std::string::npos)
        separator = ',';
    const bool decimalComma = separator != ',';

    std::vector<std::string> firstFields = fieldsOf(trimmed(*first), separator);
    const auto numeric = [decimalComma](const std::string& value) {
        return numberText(value, decimalComma).has_value();
    };
    if (!columns && separator == 0 && firstFields.size() == 2 && numeric(firstFields[0]) &&
        numeric(firstFields[1])) {
        for (const std::string& line : lines) {
            auto [x, y] = splitCoordLine(line);
            pairs.x.push_back(std::move(x));
            pairs.y.push_back(std::move(y));
        }
        return pairs;
    }

    CoordColumns chosen = columns.value_or(CoordColumns{});
    const bool header = firstFields.size() < std::max(chosen.x, chosen.y) ||
                        !numeric(firstFields[chosen.x - 1]) || !numeric(firstFields[chosen.y - 1]);
    if (header && !columns) {
        const std::size_t x =
            namedColumn(firstFields, {"x", "este", "easting", "coord_x", "utm_x", "e"});
        const std::size_t y =
            namedColumn(firstFields, {"y", "norte", "northing", "coord_y", "utm_y", "n"});
        if (x && y)
            chosen = {x, y};
    }
    if (!header && !columns && separator == 0)
        lineError(
            static_cast<std::size_t>(first - lines.begin()) + 1, name,
            "tiene " + std::to_string(firstFields.size()) +
                " valores: indique con --columnas cuáles son X e Y (por ejemplo --columnas 2,3).");

    for (auto line = header ? first + 1 : first; line != lines.end(); ++line) {
        if (trimmed(*line).empty())
            continue;
        const std::size_t number = static_cast<std::size_t>(line - lines.begin()) + 1;
        const std::vector<std::string> fields = fieldsOf(trimmed(*line), separator);
        // A decimal comma in a file separated by commas splits a value in two and shifts the
        // rest: the count of values tells, where the values alone may still read as numbers.
        if (separator == ',' && fields.size() != firstFields.size())
            lineError(number, name,
                      "tiene " + std::to_string(fields.size()) + " valores y la primera línea " +
                          std::to_string(firstFields.size()) +
                          " (¿una coma decimal en un archivo separado por comas?).");
        for (const auto& [column, axis] : {std::pair{chosen.x, "X"}, std::pair{chosen.y, "Y"}}) {
            if (column > fields.size())
                lineError(number, name,
                          "tiene " + std::to_string(fields.size()) + " valores y la coordenada " +
                              axis + " es la columna " + std::to_string(column) + ".");
            const std::optional<std::string> value = numberText(fields[column - 1], decimalComma);
            if (!value)
                lineError(number, name,
                          "«" + fields[column - 1] + "» no es una coordenada " + axis + ".");
            (std::string_view(axis) == "X" ? pairs.x : pairs.y).push_back(*value);
        }
    }
    return pairs;
}

}  // namespace linderia
