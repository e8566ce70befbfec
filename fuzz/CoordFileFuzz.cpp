// The coordinate text reader: the file read whole, then read line by line with a small line
// limit, then saved and read again. The reader must leave the file as it found it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzSupport.h"
#include "io/CoordFile.h"
#include "io/LineReader.h"
#include "io/TextEncoding.h"
#include "parcel/Errors.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "coordinate file: %s\n", what.c_str());
    std::abort();
}

// Lines come out as UTF-8 without carriage returns, and a cut line stays within its limit
// (twice it when the kept bytes were Latin-1, which takes up to two bytes a character).
void checkLines(const std::string& path, std::size_t limit)
{
    linderia::Result<linderia::LineReader> reader = linderia::LineReader::open(path, limit);
    if (!reader)
        fail(reader.problem().text);
    std::string line;
    while (reader->next(line)) {
        if (!linderia::isValidUtf8(line))
            fail("a line read is not UTF-8");
        if (line.find('\r') != std::string::npos)
            fail("a line read keeps a carriage return");
        if (line.size() > 2 * limit)
            fail("a line read is longer than its limit");
    }
}

// What was read, saved and read again gives the same pairs: no X holds a blank and no Y
// starts with one, so nothing can shift.
void checkRoundTrip(const linderia::CoordPairs& pairs)
{
    const std::string saved = linderia::fuzz::scratchFolder() + "/saved.txt";
    linderia::writeCoordFile(saved, pairs.x, pairs.y);
    const linderia::CoordPairs again = linderia::readCoordFile(saved);
    if (again.x != pairs.x || again.y != pairs.y)
        fail("the pairs saved do not read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    const std::string path = linderia::fuzz::writeScratchFile("coordenadas.txt", bytes);
    const std::string before = linderia::fuzz::fileDigest(path);

    const linderia::CoordPairs pairs = linderia::readCoordFile(path);
    if (pairs.x.size() != pairs.y.size())
        fail("the X and Y lists differ in length");
    checkLines(path, 1 + (size == 0 ? 0 : data[0] % 64));
    linderia::fuzz::requireUnchanged(path, before, "readCoordFile");
    checkRoundTrip(pairs);
    return 0;
}
