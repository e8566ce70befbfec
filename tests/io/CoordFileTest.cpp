/*
 * Checks the plain coordinate file: writeCoordFile puts out a line "X Y" with CR LF for each pair,
 * and readCoordFile takes such lines apart again by the rule that splitCoordLine shows. The two
 * must agree even for empty values. Saving is also checked where it fails: the error names the
 * target, an earlier file survives and no temporary file stays behind.
 */
#include "io/CoordFile.h"

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "io/PlatformErrorText.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::platformErrorText;
using test::readBytes;
using test::TempFolder;

struct SplitCase {
    const char* name;
    std::string line;
    std::string x;
    std::string y;

    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const SplitCase& row, std::ostream* out) { *out << row.name; }
};

class SplitCoordLine : public testing::TestWithParam<SplitCase> {};

// X ends at the first blank and the whole run of blanks after it is dropped. What follows is Y
// untouched, further blanks included: "a b c" gives "a" and "b c". With no blank the line is all
// Y, and a leading blank means an empty X. A tab does not count as a blank.
TEST_P(SplitCoordLine, TakesXBeforeTheFirstBlankAndYAfterTheBlankRun)
{
    const SplitCase& c = GetParam();
    const auto [x, y] = splitCoordLine(c.line);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(CoordFile, SplitCoordLine,
                         testing::Values(SplitCase{"OneBlank", "a b", "a", "b"},
                                         SplitCase{"ThreeBlanks", "a   b", "a", "b"},
                                         SplitCase{"ThirdValueStaysInY", "a b c", "a", "b c"},
                                         SplitCase{"TrailingBlankStaysInY", "a b ", "a", "b "},
                                         SplitCase{"NoBlankIsAllY", "a", "", "a"},
                                         SplitCase{"LeadingBlank", " a b", "", "a b"},
                                         SplitCase{"BlankAtEnd", "a ", "a", ""},
                                         SplitCase{"OnlyBlanks", "   ", "", ""},
                                         SplitCase{"EmptyLine", "", "", ""},
                                         SplitCase{"TabDoesNotSplit", "a\tb", "", "a\tb"},
                                         SplitCase{"TabAfterTheBlankStays", "a \tb", "a", "\tb"}),
                         [](const testing::TestParamInfo<SplitCase>& row) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold no blanks or punctuation.
                             return std::string(row.param.name);
                         });

TEST(WriteCoordFile, WritesXBlankYAndCrLfAfterEveryLine)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    // The blank is written even beside an empty value, which tells the reader which one is
    // missing: " 7" reads back as an empty X and "3 " as an empty Y. Commas are not changed at
    // this level.
    writeCoordFile(path, {"100.5", "", "3", "1,5"}, {"200", "7", "", "2 b"});
    EXPECT_EQ(readBytes(path), "100.5 200\r\n 7\r\n3 \r\n1,5 2 b\r\n");
}

TEST(WriteCoordFile, EmptyListsGiveAnEmptyFile)
{
    TempFolder folder;
    // With old content in place, a write that skipped empty lists would be noticed.
    const std::string path = folder.write("out.txt", "old content\r\n");
    writeCoordFile(path, {}, {});
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(readBytes(path), "");
}

TEST(WriteCoordFile, ReplacesALongerFileAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    // Far longer than the five bytes written next, so writing over the old bytes without cutting
    // the file would leave some of them behind.
    const std::string path = folder.write("out.txt", std::string(10000, 'z'));
    writeCoordFile(path, {"1"}, {"2"});
    EXPECT_EQ(readBytes(path), "1 2\r\n");
    // The distance between the iterators is the number of entries in the folder: just the saved
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Making a symbolic link takes an administrator on Windows.
#if !defined(_WIN32)
TEST(WriteCoordFile, WritesThroughASymbolicLink)
{
    TempFolder folder;
    const std::string real = folder.write("real.txt", "old\r\n");
    const std::string link = folder.file("link.txt");
    std::filesystem::create_symlink(real, link);
    writeCoordFile(link, {"1"}, {"2"});
    // The link must stay a link and its target get the new bytes. Putting a new file in the link's
    // place would leave real.txt with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(real), "1 2\r\n");
}
#endif

TEST(WriteCoordFile, FolderAsTargetFailsNamingIt)
{
    TempFolder folder;
    const std::string target = folder.file("sub");
    std::filesystem::create_directory(target);
    EXPECT_EQ(platformErrorText([&] { writeCoordFile(target, {"1"}, {"2"}); }),
              "No se puede crear el archivo «" + target + "»: es una carpeta, no un archivo.");
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST(WriteCoordFile, MissingFolderFailsNamingTheFile)
{
    TempFolder folder;
    // Neither "no" nor "such" exists; the save reports that instead of making them.
    const std::string target = folder.file("no/such/out.txt");
    EXPECT_EQ(platformErrorText([&] { writeCoordFile(target, {"1"}, {"2"}); }),
              "No se puede crear el archivo «" + target + "»: el archivo o la carpeta no existe.");
}

// A file size limit (a POSIX rlimit) stands for a full disk; Windows has none.
#if !defined(_WIN32)
// Limits the size of files this process may write, so that a save fails part way as on a full
// disk. The limit and the signal it raises are restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Passing the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
        // lets the write fail with an error that the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved values keeps the hard limit as it was. An ordinary process that
        // lowered it could not raise it again.
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WriteCoordFile, FailedSaveKeepsTheEarlierFile)
{
    TempFolder folder;
    const std::string earlier = "450000.1 4480000.2\r\n";
    const std::string path = folder.write("out.txt", earlier);
    // Each line takes 13 + 1 + 13 + 2 = 29 bytes, about 2.9 MB in all, so the limit of 4096 bytes
    // is passed early in the save.
    const Lines many(100'000, "450000.123456");
    {
        // The inner block lifts the limit before the checks that follow.
        FileSizeLimit limit(4096);
        EXPECT_THROW(writeCoordFile(path, many, many), PlatformError);
    }
    EXPECT_EQ(readBytes(path), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file must be removed";
}
#endif

TEST(ReadCoordFile, ReadsLfCrLfAndLoneCrLines)
{
    TempFolder folder;
    // A CR alone does not end a line but is dropped: "5\r6 7" reads as "56" and "7". The last line
    // counts although no line end follows it.
    const std::string path = folder.write("in.txt", "1 2\n3 4\r\n5\r6 7\r\n8 9");
    const CoordPairs pairs = readCoordFile(path);
    EXPECT_EQ(pairs.x, (Lines{"1", "3", "56", "8"}));
    EXPECT_EQ(pairs.y, (Lines{"2", "4", "7", "9"}));
}

TEST(ReadCoordFile, GivesBackWhatWasWritten)
{
    TempFolder folder;
    // The values that could get lost on the way: an empty X, an empty Y, a comma, a letter outside
    // ASCII, and a Y with a blank inside or at its end. No X holds a blank, since the reader would
    // end it there.
    const Lines x{"450123.12", "", "450130,5", "Ñ", "1"};
    const Lines y{"4480000.5", "4480001", "", "4480002 extra", "2 "};
    const std::string path = folder.file("round.txt");
    writeCoordFile(path, x, y);
    const CoordPairs pairs = readCoordFile(path);
    EXPECT_EQ(pairs.x, x);
    EXPECT_EQ(pairs.y, y);
}

TEST(ReadCoordFile, MissingFileFailsNamingIt)
{
    TempFolder folder;
    const std::string path = folder.file("missing.txt");
    EXPECT_EQ(platformErrorText([&] { readCoordFile(path); }),
              "No se puede abrir el archivo «" + path + "»: el archivo o la carpeta no existe.");
}

}  // namespace
}  // namespace linderia
