// The DXF hatch scanner, over the input's lines held in memory and over the input as a file;
// both must give the same values, and reading the file must leave it as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "io/DxfScanner.h"
#include "io/LineReader.h"
#include "io/LineSource.h"
#include "io/TextEncoding.h"
#include "parcel/Numbers.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "DXF scanner: %s\n", what.c_str());
    std::abort();
}

// The lines a file reader gives for `bytes`: split at line feeds, carriage returns dropped, a
// line that is not UTF-8 read as Latin-1, no empty line after a final line feed.
std::vector<std::string> linesOf(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t feed = bytes.find('\n');
        std::string line(bytes.substr(0, feed));
        std::erase(line, '\r');
        if (!linderia::isValidUtf8(line)) {
            std::string converted;
            linderia::appendLatin1AsUtf8(line, converted);
            line.swap(converted);
        }
        lines.push_back(std::move(line));
        bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    linderia::LineList memory(linesOf(bytes));
    const linderia::DxfCoordinates fromMemory = linderia::scanDxfHatch(memory);

    const std::string path = linderia::fuzz::writeScratchFile("dibujo.dxf", bytes);
    const std::string before = linderia::fuzz::fileDigest(path);
    linderia::Result<linderia::LineReader> reader = linderia::LineReader::open(path);
    if (!reader)
        fail(reader.problem().text);
    const linderia::DxfCoordinates fromFile = linderia::scanDxfHatch(*reader);
    linderia::fuzz::requireUnchanged(path, before, "scanDxfHatch");

    if (fromFile.status != fromMemory.status || fromFile.x != fromMemory.x ||
        fromFile.y != fromMemory.y)
        fail("the file and the same lines in memory give different values");
    // What reaches the lists is a number the program reads.
    for (const linderia::Lines* values : {&fromMemory.x, &fromMemory.y}) {
        for (const std::string& value : *values) {
            if (!linderia::isNumberText(value))
                fail("a value that is no number reached the lists: " + value);
        }
    }
    return 0;
}
