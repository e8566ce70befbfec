#include "io/CoordTable.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "io/PackedLines.h"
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

// Reads the rest of the source, then reports the line. Every line is read before a line is
// reported, so a read that fails further on is what the user hears about, and a program that
// writes the lines into a pipe is never cut off.
[[noreturn]] void lineError(LineSource& source, std::size_t line, const std::string& where,
                            const std::string& what)
{
    for (std::string_view rest; source.nextView(rest);) {
    }
    throw PlatformError("Línea " + std::to_string(line) + " " + where + ": " + what);
}

std::optional<double> numberOf(const std::string& text)
{
    const std::optional<std::string> value = numberText(text, true);
    if (!value)
        return std::nullopt;
    return parseLocaleNumber(*value, NumberSettings{"."});
}

CoordColumns likelyColumns(const std::vector<std::vector<std::string>>& rows)
{
    const std::vector<std::string>& first = rows.front();
    std::size_t easting = 0;
    std::size_t northing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::optional<double> value = numberOf(first[i]);
        if (!value)
            continue;
        if (!easting && *value >= 100'000 && *value < 1'000'000)
            easting = i + 1;
        else if (!northing && *value >= 1'000'000 && *value < 10'000'000)
            northing = i + 1;
    }
    if (easting && northing)
        return {easting, northing};
    const bool numbered = std::all_of(rows.begin(), rows.end(), [](const auto& row) {
        return row.front().find_first_not_of("0123456789") == std::string::npos;
    });
    return numbered ? CoordColumns{2, 3} : CoordColumns{1, 2};
}

}  // namespace

std::optional<PointListShape> pointListShape(LineSource& source, std::size_t sampleLines)
{
    PointListShape shape;
    bool headerSeen = false;
    for (std::string line; shape.rows.size() < sampleLines && source.next(line);) {
        const std::string_view text = trimmed(line);
        if (text.empty())
            continue;
        if (text.find(';') != std::string_view::npos || text.find('\t') != std::string_view::npos)
            return std::nullopt;
        std::vector<std::string> fields = fieldsOf(text, 0);
        if (fields.size() == 1 && text.find(',') != std::string_view::npos)
            return std::nullopt;
        // A line of data holds two numbers at least; a point's code may follow them.
        const auto numbers = std::count_if(fields.begin(), fields.end(), [](const std::string& v) {
            return numberText(v, true).has_value();
        });
        if (shape.rows.empty() && numbers < 2 && !headerSeen) {
            // A header that names both columns says which they are.
            if (namedColumn(fields, {"x", "este", "easting", "coord_x", "utm_x", "e"}) &&
                namedColumn(fields, {"y", "norte", "northing", "coord_y", "utm_y", "n"}))
                return std::nullopt;
            headerSeen = true;
            continue;
        }
        if (shape.rows.empty()) {
            if (fields.size() < 3)
                return std::nullopt;
            shape.values = fields.size();
        }
        shape.rows.push_back(std::move(fields));
    }
    if (shape.rows.empty())
        return std::nullopt;
    shape.proposed = likelyColumns(shape.rows);
    return shape;
}

CoordPairs readCoordTable(LineSource& source, const std::string& where,
                          const std::optional<CoordColumns>& columns, std::string_view columnsHint)
{
    // The lines are taken as they are read, never held all at once: only those before the
    // first that is not blank wait, since that one decides how every line is read.
    Lines leading;
    std::string first;
    bool found = false;
    for (std::string line; source.next(line);) {
        if (!trimmed(line).empty()) {
            first = std::move(line);
            found = true;
            break;
        }
        leading.push_back(std::move(line));
    }
    CoordPairs pairs;
    if (!found)
        return pairs;
    const std::size_t firstNumber = leading.size() + 1;

    char separator = 0;
    if (first.find(';') != std::string::npos)
        separator = ';';
    else if (first.find('\t') != std::string::npos)
        separator = '\t';
    else if (fieldsOf(first, 0).size() == 1 && first.find(',') != std::string::npos)
        separator = ',';
    const bool decimalComma = separator != ',';

    std::vector<std::string> firstFields = fieldsOf(trimmed(first), separator);
    const auto numeric = [decimalComma](const std::string& value) {
        return numberText(value, decimalComma).has_value();
    };
    if (!columns && separator == 0 && firstFields.size() == 2 && numeric(firstFields[0]) &&
        numeric(firstFields[1])) {
        // Packed first and listed once the count is known: lists grown a line at a time would
        // move every text at each doubling, on memory taken fresh from the system each time.
        PackedLines xs;
        PackedLines ys;
        const auto split = [&xs, &ys](std::string_view line) {
            const auto [x, y] = splitCoordLine(line);
            xs.add(x);
            ys.add(y);
        };
        for (const std::string& line : leading)
            split(line);
        split(first);
        for (std::string_view line; source.nextView(line);)
            split(line);
        pairs.x = xs.take();
        pairs.y = ys.take();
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
        lineError(source, firstNumber, where,
                  "tiene " + std::to_string(firstFields.size()) +
                      " valores: " + std::string(columnsHint) + ".");

    const auto take = [&](std::string_view line, std::size_t number) {
        if (trimmed(line).empty())
            return;
        const std::vector<std::string> fields = fieldsOf(trimmed(line), separator);
        // A decimal comma in a file separated by commas splits a value in two and shifts the
        // rest: the count of values tells, where the values alone may still read as numbers.
        if (separator == ',' && fields.size() != firstFields.size())
            lineError(source, number, where,
                      "tiene " + std::to_string(fields.size()) + " valores y la primera línea " +
                          std::to_string(firstFields.size()) +
                          " (¿una coma decimal en un archivo separado por comas?).");
        for (const auto& [column, axis] : {std::pair{chosen.x, "X"}, std::pair{chosen.y, "Y"}}) {
            if (column > fields.size())
                lineError(source, number, where,
                          "tiene " + std::to_string(fields.size()) + " valores y la coordenada " +
                              axis + " es la columna " + std::to_string(column) + ".");
            const std::optional<std::string> value = numberText(fields[column - 1], decimalComma);
            if (!value)
                lineError(source, number, where,
                          "«" + fields[column - 1] + "» no es una coordenada " + axis + ".");
            (std::string_view(axis) == "X" ? pairs.x : pairs.y).push_back(*value);
        }
    };
    std::size_t number = firstNumber;
    if (!header)
        take(first, number);
    for (std::string_view line; source.nextView(line);)
        take(line, ++number);
    return pairs;
}

std::optional<CoordPairs> pastedPairs(const std::string& text, const std::string& name)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !trimmed(line).empty(); });
    if (first == lines.end())
        return std::nullopt;
    const std::string_view head = trimmed(*first);
    const bool delimited =
        head.find('\t') != std::string_view::npos || head.find(';') != std::string_view::npos;
    const std::vector<std::string> blankFields = fieldsOf(head, 0);
    const bool blankPair = blankFields.size() == 2 && numberText(blankFields[0], true) &&
                           numberText(blankFields[1], true);
    if (!delimited && !blankPair)
        return std::nullopt;
    LineList source(std::move(lines));
    return readCoordTable(source, "del " + name, std::nullopt);
}

}  // namespace linderia
