// Readers given a 1 GB file, made sparse so that it costs no disk: the coordinate reader and the
// DXF scanner stream it in bounded memory and still read what follows a gigantic line; the XML
// loader refuses it at once, before reading it, as a document that size would need many times
// its size in memory.
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "FaultSupport.h"
#include "gml/XmlDocument.h"
#include "io/CoordFile.h"
#include "io/DxfScanner.h"
#include "io/LineReader.h"
#include "parcel/Errors.h"

namespace linderia::test {
namespace {

constexpr off_t kGigabyte = off_t{1} << 30;

// `head`, a hole of 1 GB that reads as NUL bytes, then `tail`. Empty when the file system
// cannot hold it: neither sparse files nor 2 GB free.
std::string gigabyteFile(const ScratchFolder& folder, const std::string& name,
                         const std::string& head, const std::string& tail)
{
    const std::string path = folder.write(name, head);
    const int fd = ::open(path.c_str(), O_WRONLY);
    const off_t end = static_cast<off_t>(head.size()) + kGigabyte;
    const bool written =
        fd >= 0 && ::pwrite(fd, tail.data(), tail.size(), end) == static_cast<ssize_t>(tail.size());
    struct stat info {};
    const bool sparse = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_blocks * 512 < kGigabyte / 2;
    if (fd >= 0)
        ::close(fd);
    struct statvfs disk {};
    const bool room = ::statvfs(path.c_str(), &disk) == 0 &&
                      static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize) >
                          2.0 * static_cast<double>(kGigabyte);
    if (!written || (!sparse && !room)) {
        std::filesystem::remove(path);
        return {};
    }
    return path;
}

// The largest resident size the process has reached, in megabytes.
long peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

constexpr long kStreamingMegabytes = 512;

TEST(GigabyteFile, CoordinateReaderStreamsAndKeepsTheLinesAfterIt)
{
    ScratchFolder scratch;
    const std::string path = gigabyteFile(scratch, "enorme.txt", "1 2\n", "\n3 4\n");
    if (path.empty())
        GTEST_SKIP() << "no room for a 1 GB file here";
    const long before = peakMegabytes();

    const CoordPairs pairs = readCoordFile(path);

    ASSERT_EQ(pairs.x.size(), 3u);
    EXPECT_EQ(pairs.x[0], "1");
    EXPECT_EQ(pairs.y[0], "2");
    EXPECT_EQ(pairs.y[1].size(), LineReader::kDefaultMaxLineBytes);  // the NUL line, cut
    EXPECT_EQ(pairs.x[2], "3");
    EXPECT_EQ(pairs.y[2], "4");
    EXPECT_LT(peakMegabytes() - before, kStreamingMegabytes);
}

TEST(GigabyteFile, DxfScannerStreamsAndFindsTheHatchAfterIt)
{
    ScratchFolder scratch;
    // A comment whose value line is a gigabyte long, then a hatch of one vertex.
    const std::string path = gigabyteFile(
        scratch, "enorme.dxf", "999\n",
        "\n  0\nHATCH\n 91\n1\n 92\n7\n 72\n0\n 73\n1\n 93\n1\n 10\n440000.123456\n 20\n"
        "4470000.654321\n 98\n0\n  0\nENDSEC\n");
    if (path.empty())
        GTEST_SKIP() << "no room for a 1 GB file here";
    const long before = peakMegabytes();

    LineReader reader = LineReader::openOrThrow(path);
    const DxfCoordinates found = scanDxfHatch(reader);

    EXPECT_EQ(found.x, Lines{"440000.1235"});
    EXPECT_EQ(found.y, Lines{"4470000.6543"});
    EXPECT_LT(peakMegabytes() - before, kStreamingMegabytes);
}

TEST(GigabyteFile, XmlLoaderRefusesItWithoutReadingIt)
{
    ScratchFolder scratch;
    const std::string path = gigabyteFile(scratch, "enorme.gml", "<r>", "</r>");
    if (path.empty())
        GTEST_SKIP() << "no room for a 1 GB file here";
    const long before = peakMegabytes();

    xml::Document doc;
    try {
        doc.loadFile(path);
        ADD_FAILURE() << "a 1 GB document was loaded";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("«" + path + "» es demasiado grande"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(doc.isActive());
    EXPECT_LT(peakMegabytes() - before, 64);
}

}  // namespace
}  // namespace linderia::test
