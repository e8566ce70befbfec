// The checker against what Linderia itself writes: a parcel written by "Crear GML" from the
// template, and a collection or one parcel grouped from such files, must pass it and the schema;
// so must the hand-written clean fixture.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "gml/GmlMerge.h"
#include "gml/GmlWriter.h"
#include "support/SchemaValidation.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

namespace fs = std::filesystem;

class WriterOutputTest : public ::testing::Test {
protected:
    // Writes a parcel with "Crear GML" from the template and returns its path.
    std::string writeParcel(const std::string& reference, const Lines& xs, const Lines& ys,
                            const std::string& area)
    {
        xml::Document plantilla;
        plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
        ParcelEntry entry;
        entry.ERefCatas = reference;
        entry.ESup = area;
        entry.MX = xs;
        entry.MY = ys;
        const std::string path = (dir / (reference + ".gml")).string();
        linderia::test::ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        EXPECT_EQ(creaGML(entry, plantilla, NumberSettings{"."}, dialogs), Outcome::Done)
            << reference;
        return path;
    }

    // Groups files written by "Crear GML" with the stored template; `asOneParcel` answers the
    // grouping's question. Returns the grouped file's path.
    std::string group(const std::vector<std::string>& files, bool asOneParcel)
    {
        const std::string grouped = (dir / "agrupado.gml").string();
        linderia::test::ScriptedDialogs dialogs;
        dialogs.yesNoAnswers.push_back(asOneParcel);
        dialogs.nameAnswers.push_back("FINCA1");
        dialogs.fileAnswers.push_back(grouped);
        xml::Document stored;
        stored.loadFile(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
        EXPECT_EQ(agrupaGMLs(files, stored.saveString(), NumberSettings{"."}, dialogs),
                  Outcome::Done)
            << ::testing::PrintToString(dialogs.messages);
        return grouped;
    }

    // Two side-by-side 20 m squares with cadastral references, grouped.
    std::string groupTwoSquares(bool asOneParcel)
    {
        const std::string west =
            writeParcel("1111111AA1111A", {"435000", "435020", "435020", "435000"},
                        {"4471000", "4471000", "4471020", "4471020"}, "400");
        const std::string east =
            writeParcel("2222222BB2222B", {"435020", "435040", "435040", "435020"},
                        {"4471000", "4471000", "4471020", "4471020"}, "400");
        return group({west, east}, asOneParcel);
    }

    // The file passes the checker and the schema.
    static void expectAccepted(const std::string& path)
    {
        const std::vector<Finding> findings = checkGml({readGmlSource(path)});
        EXPECT_TRUE(findings.empty()) << test::describe(findings);
        EXPECT_EQ(linderia::test::schemaErrors(path), "");
    }

    linderia::test::TempFolder folder{"linderia-check-"};
    const fs::path dir = folder.path();
};

TEST_F(WriterOutputTest, CollectionGroupedFromWrittenParcelsPasses)
{
    const std::vector<Finding> findings = checkGml({readGmlSource(groupTwoSquares(false))});
    EXPECT_TRUE(findings.empty()) << test::describe(findings);
}

// One ring round both squares, of their summed area, under a local identifier throughout.
TEST_F(WriterOutputTest, OneParcelOfTwoAdjacentSquaresPasses)
{
    const std::string grouped = groupTwoSquares(true);
    expectAccepted(grouped);
    const std::string text = linderia::test::readBytes(grouped);
    EXPECT_NE(
        text.find(">435000 4471000 435020 4471000 435040 4471000 435040 4471020 435020 4471020 "
                  "435000 4471020 435000 4471000</gml:posList>"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(">800</cp:areaValue>"), std::string::npos) << text;
    EXPECT_NE(text.find("<namespace>ES.LOCAL.CP</namespace>"), std::string::npos) << text;
}

// Four parcels round a yard none of them holds, one with a vertex on another's edge: one
// exterior ring and the yard as a hole, the area of the four.
TEST_F(WriterOutputTest, OneParcelRoundACourtyardPasses)
{
    const std::vector<std::string> files{
        writeParcel("SUR", {"435000", "435030", "435030", "435000"},
                    {"4471000", "4471000", "4471010", "4471010"}, "300"),
        writeParcel("ESTE", {"435020", "435030", "435030", "435020"},
                    {"4471010", "4471010", "4471030", "4471030"}, "200"),
        writeParcel("NORTE", {"435000", "435020", "435030", "435030", "435000"},
                    {"4471030", "4471030", "4471030", "4471040", "4471040"}, "300"),
        writeParcel("OESTE", {"435000", "435010", "435010", "435000"},
                    {"4471010", "4471010", "4471030", "4471030"}, "200")};
    const std::string grouped = group(files, true);
    expectAccepted(grouped);
    const std::string text = linderia::test::readBytes(grouped);
    EXPECT_NE(text.find(">1000</cp:areaValue>"), std::string::npos) << text;
    EXPECT_NE(text.find("<gml:interior>"), std::string::npos) << text;
}

TEST_F(WriterOutputTest, ParcelWrittenFromTheTemplatePasses)
{
    const struct {
        ReferenceKind kind;
        const char* reference;
        const char* zone;
    } cases[] = {
        {ReferenceKind::Cadastral, "9872023VH5797S", "30"},
        {ReferenceKind::Local, "SEGREGADA-1", "31"},
    };
    for (const auto& c : cases) {
        xml::Document plantilla;
        plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
        ParcelEntry entry;
        entry.ERefCatas = c.reference;
        entry.kind = c.kind;
        entry.ESup = "2106";
        entry.CBHuso = c.zone;
        entry.MX = {"435012.34", "435052.10", "435058.77", "435031.05", "435008.62", "435012.34"};
        entry.MY = {"4471005.67", "4471003.21", "4471041.90",
                    "4471060.43", "4471037.18", "4471005.67"};
        const std::string path = (dir / (std::string(c.reference) + ".gml")).string();
        linderia::test::ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        ASSERT_EQ(creaGML(entry, plantilla, NumberSettings{"."}, dialogs), Outcome::Done)
            << "in case " << c.reference;

        const std::vector<Finding> findings = checkGml({readGmlSource(path)});
        EXPECT_TRUE(findings.empty()) << "in case " << c.reference << "\n"
                                      << test::describe(findings);
    }
}

TEST(CleanFixtureTest, ValidatesAgainstTheSchema)
{
    EXPECT_EQ(linderia::test::schemaErrors(LINDERIA_TESTS_DIR "/data/parcela_limpia.gml"), "");
}

}  // namespace
}  // namespace linderia::check
