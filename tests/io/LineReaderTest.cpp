/*
 * Checks LineReader against real files written to a temporary folder, since it opens paths and
 * reads bytes itself. Most tests go through readAll, which collects the lines and also checks how
 * the reader behaves at the end of the file. Two tables cover line breaks and the choice between
 * UTF-8 and Latin-1, and single tests cover buffer boundaries, the line length limit, random bytes
 * and failures. The error messages are part of what is checked, so changing their Spanish wording
 * means changing these tests.
 */
#include "io/LineReader.h"

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/PlatformErrorText.h"
#include "io/TextEncoding.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::platformErrorText;
using test::TempFolder;
using namespace std::string_literals;

// Opens with openOrThrow, so a file that can't be opened ends the test with an exception instead
// of passing as an empty list.
std::vector<std::string> readAll(const std::string& path,
                                 std::size_t maxLineBytes = LineReader::kDefaultMaxLineBytes)
{
    LineReader reader = LineReader::openOrThrow(path, maxLineBytes);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    // These two checks run for every file read through this helper, so each table row also tests
    // the state after the last line.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(line.empty()) << "a read past the end must give the empty text";
    return lines;
}

// The exact bytes put in the file and the lines expected from them. Both tables below use it, for
// breaks and for encodings.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;

    friend void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }
};

class LineBreaks : public testing::TestWithParam<LineCase> {};

TEST_P(LineBreaks, SplitsAsTheImportersRead)
{
    TempFolder folder;
    const LineCase& c = GetParam();
    EXPECT_EQ(readAll(folder.write("in.txt", c.bytes)), c.lines);
}

// Carriage returns are dropped wherever they stand, and only a line feed ends a line. A tail of
// carriage returns alone therefore gives no line, while a lone "\n" gives one empty line. The `s`
// suffix keeps text after a NUL byte, which a plain literal would lose, and the BOM literal is
// split because "\xBF1" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(LineReader, LineBreaks,
                         testing::Values(LineCase{"Lf", "a\nb\n", {"a", "b"}},
                                         LineCase{"Crlf", "a\r\nb\r\n", {"a", "b"}},
                                         LineCase{"LoneCrIsDropped", "a\rb\r\nc\n", {"ab", "c"}},
                                         LineCase{"CrAtEndOfFile", "a\r", {"a"}},
                                         LineCase{"TwoCrsBeforeLf", "a\r\r\nb\n", {"a", "b"}},
                                         LineCase{"CrAfterTheLastBreak", "a\n\r", {"a"}},
                                         LineCase{"OnlyCrs", "\r\r", {}},
                                         LineCase{"LastLineWithoutBreak", "a\nb", {"a", "b"}},
                                         LineCase{"EmptyFile", "", {}},
                                         LineCase{"OnlyABreak", "\n", {""}},
                                         LineCase{"EmptyLinesKept", "\n\r\nx\n", {"", "", "x"}},
                                         LineCase{"BlanksAndTabsKept", " a \tb \r\n", {" a \tb "}},
                                         LineCase{"BomIsText",
                                                  "\xEF\xBB\xBF"
                                                  "1 2\r\n",
                                                  {"\xEF\xBB\xBF"
                                                   "1 2"}},
                                         LineCase{"NulKept", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}}),
                         [](const testing::TestParamInfo<LineCase>& row) {
                             return std::string(row.param.name);
                         });

class Encoding : public testing::TestWithParam<LineCase> {};

TEST_P(Encoding, KeepsUtf8AndConvertsOtherLinesFromLatin1)
{
    TempFolder folder;
    const LineCase& c = GetParam();
    const std::vector<std::string> lines = readAll(folder.write("in.txt", c.bytes));
    EXPECT_EQ(lines, c.lines);
    // Whatever the input bytes were, each line handed out must be valid UTF-8.
    for (const std::string& line : lines)
        EXPECT_TRUE(isValidUtf8(line)) << line;
}

// A line that is not strictly valid UTF-8 is converted byte by byte, so in the cut sequence E2 82
// the first byte becomes "â" and 82 becomes C2 82. C0 AF is an overlong slash, ED A0 80 would be
// the surrogate U+D800 and F4 90 80 80 would be U+110000, all forbidden in UTF-8. One line's
// encoding must not affect the next.
INSTANTIATE_TEST_SUITE_P(
    LineReader, Encoding,
    testing::Values(
        LineCase{"Utf8Kept", "Ñandú 1,5\n", {"Ñandú 1,5"}},
        LineCase{"Latin1Converted",
                 "\xD1"
                 "and\xFA\n",
                 {"Ñandú"}},
        LineCase{"DecidedPerLine", "\xB0\nº\n\xE9t\xE9\n", {"°", "º", "été"}},
        LineCase{"OverlongIsLatin1", "\xC0\xAF\n", {"À¯"}},
        LineCase{"SurrogateIsLatin1", "\xED\xA0\x80\n", {"í\xC2\xA0\xC2\x80"}},
        LineCase{"AboveU10ffffIsLatin1", "\xF4\x90\x80\x80\n", {"ô\xC2\x90\xC2\x80\xC2\x80"}},
        LineCase{"CutSequenceIsLatin1", "a\xE2\x82\n", {"aâ\xC2\x82"}},
        LineCase{"FourByteUtf8Kept", "\xF0\x9F\x98\x80\n", {"\xF0\x9F\x98\x80"}}),
    [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

// A carriage return in the last byte of one buffer and its line feed in the first of the next
// must still end one line; shifting the file by one and two bytes puts some pair across every
// buffer boundary whatever the buffer's size.
TEST(LineReader, CrLfSplitAcrossReadsEndsOneLine)
{
    TempFolder folder;
    for (int shift = 0; shift < 3; ++shift) {
        // The repeated unit "a\r\n" is three bytes long, so shifts of 0, 1 and 2 cover every
        // position a buffer boundary can have within it. This first line holds only the shift and
        // is empty when the shift is 0.
        std::string bytes = std::string(static_cast<std::size_t>(shift), 'x') + "\n";
        const int pairs = 400'000;
        for (int i = 0; i < pairs; ++i)
            bytes += "a\r\n";
        const std::vector<std::string> lines = readAll(folder.write("in.txt", bytes));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(pairs + 1)) << "shift " << shift;
        for (std::size_t i = 1; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], "a") << "line " << i << " with shift " << shift;
    }
}

TEST(LineReader, ReadsATenMegabyteLine)
{
    TempFolder folder;
    const std::string huge(10'000'000, '7');
    // No limit is passed, so the default one must leave room for ten million bytes. The last line
    // has no break and must still be returned.
    const std::vector<std::string> lines = readAll(folder.write("in.txt", huge + "\r\nnext"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], huge);
    EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, LineOverTheLimitKeepsItsStartAndTheNextLineFollows)
{
    TempFolder folder;
    // With a limit of 1000 the other 4000 bytes must be skipped up to the line feed, not returned
    // as further lines.
    const std::string bytes = std::string(5000, 'a') + "\n" + "after\n";
    EXPECT_EQ(readAll(folder.write("in.txt", bytes), 1000),
              (std::vector<std::string>{std::string(1000, 'a'), "after"}));
}

TEST(LineReader, LimitCutsAtAWholeCharacter)
{
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "ñ";
    // Each "ñ" takes two bytes, so a limit of 999 falls in the middle of the 500th. The cut has to
    // step back to 499 whole characters, 998 bytes.
    const std::vector<std::string> lines = readAll(folder.write("in.txt", bytes), 999);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 998u);
    EXPECT_TRUE(isValidUtf8(lines[0])) << "a cut character must not turn the line into Latin-1";
}

TEST(LineReader, RandomBytesGiveUtf8LinesWithoutBreaks)
{
    TempFolder folder;
    // The seed is fixed and the standard defines this generator's output, so every run and
    // platform gets the same bytes.
    std::mt19937 random(20240521);
    std::string bytes(1 << 20, '\0');
    std::size_t feeds = 0;
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
        feeds += byte == '\n';
    }
    const std::vector<std::string> lines = readAll(folder.write("in.bin", bytes));
    // Each line feed ends one line, and bytes after the last one make one more. A tail of carriage
    // returns alone would give no line, as in CrAfterTheLastBreak, so a new seed must not end the
    // bytes that way.
    EXPECT_EQ(lines.size(), feeds + (bytes.back() == '\n' ? 0 : 1));
    for (const std::string& line : lines) {
        ASSERT_TRUE(isValidUtf8(line));
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(LineReader, OpenFailsForAMissingFileAndForAFolderNamingTheFile)
{
    TempFolder folder;
    const std::string missing = folder.file("missing.txt");
    // open reports failure through its Result and does not throw, so the message is read from
    // problem().
    const Result<LineReader> none = LineReader::open(missing);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.problem().text,
              "No se puede abrir el archivo «" + missing + "»: el archivo o la carpeta no existe.");
    // On Linux a folder can be opened for reading and fails only at the first read, yet the
    // refusal is expected from open itself.
    const Result<LineReader> folderRead = LineReader::open(folder.path().string());
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.problem().text, "No se puede abrir el archivo «" + folder.path().string() +
                                             "»: es una carpeta, no un archivo.");
}

TEST(LineReader, OpenOrThrowNamesTheFile)
{
    TempFolder folder;
    const std::string missing = folder.file("missing.txt");
    EXPECT_EQ(platformErrorText([&] { LineReader::openOrThrow(missing); }),
              "No se puede abrir el archivo «" + missing + "»: el archivo o la carpeta no existe.");
}

// The kernel lets this file be opened but refuses to read its first page: a read that fails
// after a successful open, without special privileges.
TEST(LineReader, ReadFailureNamesFileAndLine)
{
    const std::string path = "/proc/self/mem";
    Result<LineReader> reader = LineReader::open(path);
    // The path exists only on Linux, so elsewhere the test is skipped, not failed.
    if (!reader)
        GTEST_SKIP() << path << " cannot be opened here";
    std::string line;
    // The open has succeeded by now, so the error must come from next. Lines count from 1, and the
    // message names the line being read when it failed.
    const std::optional<std::string> text = platformErrorText([&] { reader->next(line); });
    ASSERT_TRUE(text) << "reading " << path << " must fail";
    // Looks for this part only, so the rest of the message is left free.
    EXPECT_NE(text->find("Error al leer la línea 1 del archivo «/proc/self/mem»"),
              std::string::npos)
        << *text;
}

}  // namespace
}  // namespace linderia
