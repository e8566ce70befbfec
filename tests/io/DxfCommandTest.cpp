#include "io/DxfCommand.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/DxfFixture.h"
#include "io/TextEncoding.h"
#include "parcel/Errors.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::DxfBuilder;
using test::ScriptedDialogs;
using test::TempFolder;
using namespace std::string_literals;

const std::string kCannotLoad =
    "Error al cargar el fichero. Fichero abierto por otro programa o fichero erróneo. Pruebe a "
    "cerrar Autocad e intentelo de nuevo.";

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string squareDrawing()
{
    DxfBuilder drawing;
    drawing.header().beginEntities();
    drawing.polylineHatch({{"450100.123467", "4480100.000012"},
                           {"450200.500000", "4480100.999951"},
                           {"450200.987664", "4480200.123456"},
                           {"450100.000060", "4480200.555566"}});
    drawing.endSection().endFile();
    return joinCrLf(drawing.lines);
}

struct DxfRun {
    ParcelEntry entry;
    std::string archivoDXF = "previous.dxf";
    ScriptedDialogs dialogs;
    Outcome outcome = Outcome::Done;
};

// Runs the command once for every answer, on lists that start with one line each.
DxfRun runOn(const std::vector<std::optional<std::string>>& answers)
{
    DxfRun run;
    run.entry.MX = {"1"};
    run.entry.MY = {"2"};
    for (const auto& answer : answers) {
        run.dialogs.fileAnswers.push_back(answer);
        run.outcome = cargaDXF(run.entry, run.archivoDXF, run.dialogs);
    }
    return run;
}

TEST(CargaDXF, AppendsTheHatchVerticesAndShowsThePath)
{
    TempFolder folder;
    const std::string path = folder.write("parcela.dxf", squareDrawing());
    const DxfRun run = runOn({path});
    EXPECT_EQ(run.outcome, Outcome::Done);
    EXPECT_EQ(run.archivoDXF, path);
    EXPECT_EQ(run.entry.MX, (Lines{"1", "450100.1235", "450200.5000", "450200.9877", "450100.0001"}));
    EXPECT_EQ(run.entry.MY,
              (Lines{"2", "4480100.0000", "4480100.9999", "4480200.1234", "4480200.5556"}));
    EXPECT_EQ(run.dialogs.fileDialogsShown, (std::vector<FileDialog>{FileDialog::OpenDxf}));
    EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(CargaDXF, TheSameFileTwiceAddsItsCoordinatesTwice)
{
    TempFolder folder;
    const std::string path = folder.write("parcela.dxf", squareDrawing());
    const DxfRun run = runOn({path, path});
    EXPECT_EQ(run.entry.MX.size(), 9u);
    EXPECT_EQ(run.entry.MY.size(), 9u);
    EXPECT_EQ(run.entry.MX[5], "450100.1235");
}

TEST(CargaDXF, CancelChangesNothing)
{
    const DxfRun run = runOn({std::nullopt});
    EXPECT_EQ(run.outcome, Outcome::Cancelled);
    EXPECT_EQ(run.archivoDXF, "previous.dxf");
    EXPECT_EQ(run.entry.MX, (Lines{"1"}));
    EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(CargaDXF, FileThatCannotBeOpenedShowsTheMessageAndKeepsThePath)
{
    TempFolder folder;
    for (const std::string& path : {folder.file("missing.dxf"), folder.path().string()}) {
        const DxfRun run = runOn({path});
        EXPECT_EQ(run.outcome, Outcome::Stopped) << path;
        EXPECT_EQ(run.dialogs.messages, (std::vector<std::string>{kCannotLoad})) << path;
        EXPECT_EQ(run.archivoDXF, path);
        EXPECT_EQ(run.entry.MX, (Lines{"1"}));
        EXPECT_EQ(run.entry.MY, (Lines{"2"}));
    }
}

TEST(CargaDXF, RelativeNameShowsAsAFullPath)
{
    TempFolder folder;
    const std::string path = folder.write("parcela.dxf", squareDrawing());
    const std::string relative = std::filesystem::relative(path).string();
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    const DxfRun run = runOn({relative});
    EXPECT_EQ(run.archivoDXF, path);
    EXPECT_EQ(run.entry.MX.size(), 5u);
}

TEST(CargaDXF, DrawingWithoutHatchAddsNothingAndSaysNothing)
{
    TempFolder folder;
    DxfBuilder drawing;
    drawing.header().beginEntities();
    drawing.line({"450000.000001", "4480000.000001"}, {"450001.000001", "4480001.000001"});
    drawing.endSection().endFile();
    const std::string path = folder.write("lines.dxf", joinCrLf(drawing.lines));
    const DxfRun run = runOn({path});
    EXPECT_EQ(run.outcome, Outcome::Done);
    EXPECT_EQ(run.archivoDXF, path);
    EXPECT_EQ(run.entry.MX, (Lines{"1"}));
    EXPECT_EQ(run.entry.MY, (Lines{"2"}));
    EXPECT_TRUE(run.dialogs.messages.empty());
}

// Files that are no drawing at all: the command finishes, adds nothing it should not and every
// line it adds is text the windows can show.
TEST(CargaDXF, BadBytesNeverBreakTheCommand)
{
    TempFolder folder;
    std::string everyByte;
    for (int round = 0; round < 64; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            everyByte.push_back(static_cast<char>(byte));
    }
    std::mt19937 random(7);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xFF);
    const std::string nuls(4096, '\0');

    int n = 0;
    for (const std::string& bytes : {everyByte, noise, nuls, "HATCH\n"s + noise}) {
        const std::string path = folder.write("bad" + std::to_string(n) + ".dxf", bytes);
        const DxfRun run = runOn({path});
        EXPECT_EQ(run.outcome, Outcome::Done) << " in case " << n;
        EXPECT_TRUE(run.dialogs.messages.empty()) << " in case " << n;
        for (const std::string& line : run.entry.MX)
            EXPECT_TRUE(isValidUtf8(line)) << " in case " << n;
        for (const std::string& line : run.entry.MY)
            EXPECT_TRUE(isValidUtf8(line)) << " in case " << n;
        if (n < 3) {
            EXPECT_EQ(run.entry.MX, (Lines{"1"})) << " in case " << n;
            EXPECT_EQ(run.entry.MY, (Lines{"2"})) << " in case " << n;
        }
        ++n;
    }
}

TEST(CargaDXF, NulAndLatin1BytesInAValueAreKeptAsText)
{
    TempFolder folder;
    const std::string bytes = "  0\r\nHATCH\r\n 10\r\n4501\0" "23.5\r\n 20\r\n448012\xB0" "3.5\r\n"s;
    const DxfRun run = runOn({folder.write("odd.dxf", bytes)});
    EXPECT_EQ(run.entry.MX, (Lines{"1", "4501\0" "23.5"s}));
    EXPECT_EQ(run.entry.MY, (Lines{"2", "448012°3.5"}));
}

TEST(CargaDXF, TenMegabyteLinesAreRead)
{
    TempFolder folder;
    const std::string longValue = std::string(10'000'000, '4') + ".123467";
    const std::string bytes = "999\r\n" + std::string(10'000'000, 'c') + "\r\n  0\r\nHATCH\r\n 10\r\n" +
                              longValue + "\r\n 20\r\n4480000.5\r\n  0\r\nENDSEC\r\n";
    const DxfRun run = runOn({folder.write("long.dxf", bytes)});
    ASSERT_EQ(run.entry.MX.size(), 2u);
    EXPECT_EQ(run.entry.MX[1], std::string(10'000'000, '4') + ".1235");
    EXPECT_EQ(run.entry.MY, (Lines{"2", "4480000.5"}));
}

// The kernel lets this file be opened but refuses to read it: the read error reaches the
// caller and the lists stay as they were.
TEST(CargaDXF, ReadFailureThrowsAndKeepsTheLists)
{
    const std::string path = "/proc/self/mem";
    ParcelEntry entry;
    entry.MX = {"1"};
    std::string archivoDXF;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    EXPECT_THROW(cargaDXF(entry, archivoDXF, dialogs), PlatformError);
    EXPECT_EQ(entry.MX, (Lines{"1"}));
    EXPECT_TRUE(entry.MY.empty());
    EXPECT_EQ(archivoDXF, path);
}

}  // namespace
}  // namespace linderia
