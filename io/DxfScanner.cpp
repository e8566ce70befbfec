#include "io/DxfScanner.h"

#include <string_view>

#include "io/TextEncoding.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

// "HATCH" may have at most three characters before it; a character takes up to four bytes.
constexpr std::size_t kLastHatchStart = 3;
constexpr std::size_t kLastHatchBytes = 4 * kLastHatchStart;
constexpr std::size_t kShortestValue = 7;
constexpr int kDecimals = 4;

// Reads a line into `current` without its blanks, in one pass over the read buffer.
void readWithoutBlanks(LineSource& source, std::string& current)
{
    std::string_view line;
    source.nextView(line);
    current.resize(line.size());
    std::size_t kept = 0;
    for (const char c : line) {
        current[kept] = c;
        kept += c != ' ';
    }
    current.resize(kept);
}

// Counts characters, not bytes, but only when the byte count leaves the answer open: a line
// of at most 6 bytes has at most 6 characters.
bool isCoordinateValue(const std::string& line)
{
    return line.size() >= kShortestValue && utf8Length(line) >= kShortestValue;
}

void takeIfValue(const std::string& line, Lines& to)
{
    if (isCoordinateValue(line))
        to.push_back(redondeaCadena(line, kDecimals));
}

// Reads the value after a code line into `to`. A short value that reads "10" is the vertex count
// of a boundary of 10 or 20 vertices taken for a code; the real "10" code follows it, so the
// line after holds an X (for `xs`), read as it is.
void readValue(LineSource& source, std::string& current, Lines& to, Lines& xs)
{
    readWithoutBlanks(source, current);
    if (isCoordinateValue(current)) {
        to.push_back(redondeaCadena(current, kDecimals));
        return;
    }
    if (current != "10")
        return;
    source.next(current);
    takeIfValue(current, xs);
}

bool seekHatch(LineSource& source, std::string& current)
{
    std::string_view line;
    while (source.nextView(line)) {
        if (startsHatch(line)) {
            current.assign(line);
            return true;
        }
    }
    return false;
}

}  // namespace

bool startsHatch(std::string_view line)
{
    // Only the line's start can hold a first "HATCH" close enough; a long line is not searched.
    const std::string_view start = line.substr(0, kLastHatchBytes + 5);
    const std::size_t at = start.find("HATCH");
    if (at == std::string_view::npos || at > kLastHatchBytes)
        return false;
    return utf8Length(start.substr(0, at)) <= kLastHatchStart;
}

DxfCoordinates scanDxfHatch(LineSource& source)
{
    DxfCoordinates found;
    std::string current;
    if (!seekHatch(source, current))
        return found;
    while (current.find("ENDSEC") == std::string::npos && !source.atEnd()) {
        readWithoutBlanks(source, current);
        if (current == "10")
            readValue(source, current, found.x, found.x);
        if (current == "20")
            readValue(source, current, found.y, found.x);
    }
    return found;
}

}  // namespace linderia
