/*
 * Runs cargaDXF on drawings built in memory, saved to a temporary folder and chosen through
 * scripted dialogs. DxfBuilder collects the lines, joinCrLf turns them into file bytes, and runOn
 * gathers the lists, the shown path, the messages and the outcome in a DxfRun. The hatch vertices
 * are added to the lists whole or not at all. The path changes as soon as a file is chosen, even
 * if that file is then refused, and stays as it was on a cancel.
 */
#include "io/DxfCommand.h"

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/DxfFixture.h"
#include "parcel/Errors.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::DxfBuilder;
using test::ScriptedDialogs;
using test::TempFolder;
using namespace std::string_literals;

const std::string kNoHatch = "No se ha encontrado ningún sombreado (HATCH) en el archivo DXF.";
const char* const kDamaged =
    "Error. El contorno del sombreado (HATCH) del archivo DXF está incompleto o dañado. No se ha "
    "añadido ninguna coordenada.";
const char* const kNotFlat =
    "Error. El sombreado (HATCH) del archivo DXF no está dibujado en el plano XY del dibujo "
    "(dirección de extrusión distinta de 0,0,1). No se ha añadido ninguna coordenada.";
const char* const kCurved =
    "Error. El contorno del sombreado (HATCH) del archivo DXF tiene arcos o curvas y solo se "
    "pueden importar tramos rectos. Convierta el contorno en una polilínea sin arcos y vuelva a "
    "intentarlo. No se ha añadido ninguna coordenada.";
const std::string kCannotLoad =
    "Error al cargar el fichero. Fichero abierto por otro programa o fichero erróneo. Pruebe a "
    "cerrar Autocad e intentelo de nuevo.";

// Every line gets its CR LF, the last one too, so the drawing ends with a complete line.
std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The vertices have six decimals, chosen to test the rounding to four: digits that round up,
// digits that round down, and 4480100.999951, which carries into the whole part.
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
    // A value no test file has, so a path left alone can be told from one replaced.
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
        // Queued just before the call that uses it. The lists and messages add up over the calls,
        // while outcome keeps the last one.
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
    // Six decimals are rounded to four and zeros are kept, as in "450200.5000". When the rounding
    // carries into the whole part the decimals go: 4480100.999951 becomes "4480101".
    EXPECT_EQ(run.entry.MX,
              (Lines{"1", "450100.1235", "450200.5000", "450200.9877", "450100.0001"}));
    EXPECT_EQ(run.entry.MY,
              (Lines{"2", "4480100.0000", "4480101", "4480200.1235", "4480200.5556"}));
    EXPECT_EQ(run.dialogs.fileDialogsShown, (std::vector<FileDialog>{FileDialog::OpenDxf}));
    EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(CargaDXF, TheSameFileTwiceAddsItsCoordinatesTwice)
{
    TempFolder folder;
    const std::string path = folder.write("parcela.dxf", squareDrawing());
    const DxfRun run = runOn({path, path});
    // One line to begin with and four vertices from each run; index 5 is the first vertex of the
    // second run.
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
    // A missing file and a folder end alike: one message, and a normal return instead of an
    // exception.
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
    // Named from its own folder: on Windows the temporary folder may be on another drive than
    // the working one, and no relative name leads there.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const DxfRun run = runOn({"parcela.dxf"});
    // The working folder belongs to the whole process. It is put back before the checks and before
    // the temporary folder goes out of scope.
    std::filesystem::current_path(before);
    EXPECT_EQ(run.archivoDXF, path);
    EXPECT_EQ(run.entry.MX.size(), 5u);
}

// Each refusal shows its message and leaves the lists as they were; the path stays shown.
struct RefusalCase {
    const char* name;
    std::string drawing;
    // Not owned: it points to a literal or into kNoHatch, both of which last as long as the
    // program.
    const char* message;

    friend void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageAndChangesNothing)
{
    TempFolder folder;
    const std::string path = folder.write("dibujo.dxf", GetParam().drawing);
    const DxfRun run = runOn({path});
    EXPECT_EQ(run.outcome, Outcome::Stopped);
    // Compares the whole list, so a second message would fail the test as well.
    EXPECT_EQ(run.dialogs.messages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(run.archivoDXF, path);
    EXPECT_EQ(run.entry.MX, (Lines{"1"}));
    EXPECT_EQ(run.entry.MY, (Lines{"2"}));
}

// The callback adds just the entities; the header and the closing sections are the same for each
// drawing, so the cases differ only in what they test.
std::string drawingOf(const std::function<void(DxfBuilder&)>& entities)
{
    DxfBuilder drawing;
    drawing.header().beginEntities();
    entities(drawing);
    drawing.endSection().endFile();
    return joinCrLf(drawing.lines);
}

// Three corners of a right-angled triangle: A and B share their Y, B and C their X. The refused
// hatches are built on them, so the refusal comes from the one thing changed in each.
const test::DxfPoint kA{"450000.000001", "4480000.000001"};
const test::DxfPoint kB{"450100.000001", "4480000.000001"};
const test::DxfPoint kC{"450100.000001", "4480100.000001"};

// The NoHatch drawing holds a text that reads "HATCH", which must not be taken for the entity of
// that name. A file that is no drawing gets the same message.
INSTANTIATE_TEST_SUITE_P(
    Drawings, Refusal,
    testing::Values(
        RefusalCase{"NoHatch", drawingOf([](DxfBuilder& d) { d.line(kA, kB).text(kC, "HATCH"); }),
                    kNoHatch.c_str()},
        RefusalCase{"NotADrawing", "Esto no es un dibujo.\r\n", kNoHatch.c_str()},
        RefusalCase{"Damaged", drawingOf([](DxfBuilder& d) {
                        // Starts the hatch with 2 but writes one path, where the other rows pair
                        // one path with 1.
                        d.hatchStart(2).polylinePath(7, {kA, kB, kC}).hatchEnd({});
                    }),
                    kDamaged},
        RefusalCase{"BlankInsideAValue", drawingOf([](DxfBuilder& d) {
                        // A lenient number parser would stop at the blank and take 450 for the X.
                        // The value has to be refused as a whole.
                        d.hatchStart(1).polylinePath(7, {kA, {"450 100.000001", kB.y}, kC});
                        d.hatchEnd({});
                    }),
                    kDamaged},
        RefusalCase{"Curved", drawingOf([](DxfBuilder& d) {
                        // One value per vertex; a single one other than 0 is enough for the
                        // contour to count as curved.
                        d.hatchStart(1).polylinePath(7, {kA, kB, kC}, {"0", "1.0", "0"});
                        d.hatchEnd({});
                    }),
                    kCurved},
        RefusalCase{"NotFlat", drawingOf([](DxfBuilder& d) {
                        d.hatchStart(1, "-1.0").polylinePath(7, {kA, kB, kC}).hatchEnd({});
                    }),
                    kNotFlat}),
    [](const testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

// Files that are no drawing at all: the command finishes, says there is no hatch and adds
// nothing.
TEST(CargaDXF, BadBytesNeverBreakTheCommand)
{
    TempFolder folder;
    std::string everyByte;
    // 64 rounds of the 256 byte values make 16384 bytes, with line ends, NULs and high bytes among
    // them.
    for (int round = 0; round < 64; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            everyByte.push_back(static_cast<char>(byte));
    }
    // The seed is fixed and the standard defines the sequence of this generator, so a failure can
    // be repeated with the same bytes.
    std::mt19937 random(7);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xFF);
    const std::string nuls(4096, '\0');

    int n = 0;
    // The last two start with a hatch name and go on with a megabyte of noise. In the very last, a
    // proper group code 0 comes before the name, so the noise stands where the data of the hatch
    // should be.
    for (const std::string& bytes :
         {everyByte, noise, nuls, "HATCH\n"s + noise, "  0\nHATCH\n"s + noise}) {
        const std::string path = folder.write("bad" + std::to_string(n) + ".dxf", bytes);
        const DxfRun run = runOn({path});
        EXPECT_EQ(run.outcome, Outcome::Stopped) << " in case " << n;
        // Counts the messages without comparing their text: what matters here is that the command
        // ends with one message and leaves the lists alone.
        EXPECT_EQ(run.dialogs.messages.size(), 1u) << " in case " << n;
        EXPECT_EQ(run.entry.MX, (Lines{"1"})) << " in case " << n;
        EXPECT_EQ(run.entry.MY, (Lines{"2"})) << " in case " << n;
        ++n;
    }
}

// Goes without the header section that drawingOf writes.
std::string hatchOf(const std::vector<test::DxfPoint>& vertices)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(vertices).endSection().endFile();
    return joinCrLf(drawing.lines);
}

// A value that holds a NUL or a byte that is no digit is not a number: the hatch is refused, and
// nothing of it reaches the lists.
TEST(CargaDXF, NulAndLatin1BytesInAValueAreNoNumber)
{
    TempFolder folder;
    // The literals are split because an escape takes in the digits after it: \0 before 23 would be
    // read as octal \023, and \xB0 before 3 as a longer hex number. The s suffix keeps the length,
    // so the text does not end at the NUL.
    for (const std::string& odd : {"4501\0"
                                   "23.5"s,
                                   "448012\xB0"
                                   "3.5"s}) {
        // Only the first X is bad. The two good vertices after it must not reach the lists either.
        const std::string bytes = hatchOf({{odd, "4480123.5"}, {"1", "2"}, {"3", "4"}});
        const DxfRun run = runOn({folder.write("odd.dxf", bytes)});
        EXPECT_EQ(run.outcome, Outcome::Stopped);
        EXPECT_EQ(run.dialogs.messages, std::vector<std::string>{kDamaged});
        EXPECT_EQ(run.entry.MX, (Lines{"1"}));
        EXPECT_EQ(run.entry.MY, (Lines{"2"}));
    }
}

// Both a long line that is passed over and a long line that is a coordinate have to be read whole.
// Group code 999 marks a comment in a DXF file, so the first ten million bytes must leave no trace
// in the lists.
TEST(CargaDXF, TenMegabyteLinesAreRead)
{
    TempFolder folder;
    // A number of ten million digits is far beyond the range of a double. The expected result,
    // with every 4 kept and .123467 rounded to .1235, calls for rounding on the digits themselves.
    const std::string longValue = std::string(10'000'000, '4') + ".123467";
    const std::string bytes = "999\r\n" + std::string(10'000'000, 'c') + "\r\n" +
                              hatchOf({{longValue, "4480000.5"}, {"1", "2"}, {"3", "4"}});
    const DxfRun run = runOn({folder.write("long.dxf", bytes)});
    ASSERT_EQ(run.entry.MX.size(), 4u);
    EXPECT_EQ(run.entry.MX[1], std::string(10'000'000, '4') + ".1235");
    // A value with fewer than four decimals is taken as written, not filled up with zeros:
    // "4480000.5" stays, although "450200.500000" in the square drawing becomes "450200.5000".
    EXPECT_EQ(run.entry.MY, (Lines{"2", "4480000.5", "2", "4"}));
}

// Linux lets this file be opened but refuses to read it: the read error reaches the caller and
// the lists stay as they were. Windows has no such file.
#if !defined(_WIN32)
TEST(CargaDXF, ReadFailureThrowsAndKeepsTheLists)
{
    const std::string path = "/proc/self/mem";
    // Built here and not through runOn, whose result would be lost with the exception; the lists
    // and the path are needed after the throw.
    ParcelEntry entry;
    entry.MX = {"1"};
    std::string archivoDXF;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    EXPECT_THROW(cargaDXF(entry, archivoDXF, dialogs), PlatformError);
    EXPECT_EQ(entry.MX, (Lines{"1"}));
    EXPECT_TRUE(entry.MY.empty());
    // The path is stored before the contents are read, so it is shown even when the read fails.
    EXPECT_EQ(archivoDXF, path);
}
#endif

}  // namespace
}  // namespace linderia
