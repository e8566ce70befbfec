/*
 * Converts between lines of the form "X Y" and two parallel lists of texts. Values are never
 * parsed as numbers, so their digits pass through unchanged.
 */
#include "io/CoordFile.h"

#include <stdexcept>

#include "io/AtomicFile.h"
#include "io/LineReader.h"

namespace linderia {

std::pair<std::string, std::string> splitCoordLine(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(), std::string(line)};
    std::size_t rest = blank + 1;
    // Only the first blank run separates: "12.5  40.1 m" gives "12.5" and "40.1 m", and a leading
    // blank gives an empty X.
    while (rest < line.size() && line[rest] == ' ')
        ++rest;
    return {std::string(line.substr(0, blank)), std::string(line.substr(rest))};
}

CoordPairs readCoordFile(const std::string& path)
{
    LineReader reader = LineReader::openOrThrow(path);
    CoordPairs pairs;
    std::string line;
    while (reader.next(line)) {
        // Even an empty line adds to both lists, keeping their indexes aligned.
        auto [x, y] = splitCoordLine(line);
        pairs.x.push_back(std::move(x));
        pairs.y.push_back(std::move(y));
    }
    return pairs;
}

void writeCoordFile(const std::string& path, const Lines& x, const Lines& y)
{
    // The loop below indexes y by the size of x.
    if (x.size() != y.size())
        throw std::invalid_argument("writeCoordFile: lists of different lengths");
    AtomicFile file(path);
    for (std::size_t i = 0; i < x.size(); ++i) {
        file.write(x[i]);
        file.write(" ");
        file.write(y[i]);
        file.write("\r\n");
    }
    file.commit();
}

}  // namespace linderia
