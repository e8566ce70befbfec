// Every reader and writer with a folder and file name holding blanks, accented letters and both
// kinds of quotes, as users name their files.
#include <string>

#include "FaultSupport.h"
#include "gml/GmlReader.h"
#include "gml/ParcelFile.h"
#include "gml/XmlDocument.h"
#include "io/CoordCommands.h"
#include "io/DxfCommand.h"
#include "parcel/Errors.h"
#include "preview/MultiPreview.h"
#include "support/ScriptedDialogs.h"

namespace linderia::test {
namespace {

// Runs the program's writers and readers on paths made of the two awkward names below. The fixture
// creates the oddly named folder, and the tests then save into it or write input there and read it
// back. Results are judged by content as well as by success, so a path that was cut or re-encoded
// on the way shows up. The last test checks that an error message carries the path unchanged.
const std::string kFolder = "Parcelas de José \"el Ñoño\" y 'Águeda' «finca»";
const std::string kName = "límite \"norte\" 'ñ' (copia).gml";

class OddPaths : public ::testing::Test {
protected:
    std::string inFolder(const std::string& name) const { return folder + "/" + name; }

    // Must stay declared before folder, whose initialiser calls it: members are built in
    // declaration order.
    ScratchFolder scratch;
    std::string folder = scratch.folder(kFolder);
};

TEST_F(OddPaths, EveryWriterSavesThere)
{
    for (const Writer& writer : allWriters(scratch.folder(kFolder + "/entradas"))) {
        // The writer's name in front gives each one its own file, so one writer's output cannot
        // satisfy the check for another.
        const std::string path = inFolder(std::string(writer.name) + " " + kName);
        writer.save(path);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "in case " << writer.name;
        EXPECT_FALSE(readBytes(path).empty()) << "in case " << writer.name;
    }
}

TEST_F(OddPaths, GmlReaderMergeAndMultiPreviewReadThere)
{
    const std::string path = scratch.write(kFolder + "/" + kName, parcelGml("RAROS"));

    GmlReading reading;
    readGml(readFirstParcel(path, kName), reading);
    EXPECT_EQ(reading.ERefCatas, "RAROS");

    MultiTable table;
    xml::Document dibujo;
    cargaArchivos(table, dibujo, {path, path}, NumberSettings{});
    EXPECT_EQ(table.polygons.front().reference, "RAROS");

    const std::string output = inFolder("agrupado " + kName);
    // Index 1 picks a writer by position, so the order of allWriters matters here; its output has
    // to contain PARCELA-B.
    allWriters(scratch.folder(kFolder + "/otras"))[1].save(output);
    EXPECT_NE(readBytes(output).find("PARCELA-B"), std::string::npos);
}

TEST_F(OddPaths, CoordinateAndDxfReadersReadThere)
{
    const std::string coords = scratch.write(kFolder + "/coordenadas 'ñ' \"x\".txt", "1 2\n3 4\n");
    ParcelEntry entry;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(coords);
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    EXPECT_EQ(entry.MX, (Lines{"1", "3"}));

    const std::string dxf = scratch.write(kFolder + "/dibujo 'ñ' \"x\".dxf",
                                          "  0\nHATCH\n 91\n1\n 92\n7\n 72\n0\n 73\n1\n"
                                          " 93\n1\n 10\n440000.123456\n 20\n4470000.5\n"
                                          "  0\nENDSEC\n");
    std::string shown;
    dialogs.fileAnswers.push_back(dxf);
    EXPECT_EQ(cargaDXF(entry, shown, dialogs), Outcome::Done);
    EXPECT_EQ(shown, dxf);
    // The list still holds 1 and 3 from the text file, so the hatch vertex is the last entry:
    // 440000.123456 rounded to four decimals.
    EXPECT_EQ(entry.MX.back(), "440000.1235");
}

TEST_F(OddPaths, ErrorsNameThePathAsWritten)
{
    const std::string missing = inFolder(kName);
    xml::Document doc;
    try {
        doc.loadFile(missing);
        ADD_FAILURE() << "a missing file was loaded";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace linderia::test
