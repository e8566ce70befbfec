// The checker against what Linderia itself writes: a parcel written by "Crear GML" from the
// template and a collection grouped from such files must pass, a grouping as one parcel of two
// pieces gets the cadastre's "varios recintos" refusal, and the hand-written clean fixture must be
// what the schema accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "CheckFixture.h"
#include "gml/GmlMerge.h"
#include "gml/GmlWriter.h"
#include "support/SchemaValidation.h"
#include "support/ScriptedDialogs.h"

namespace linderia::check {
namespace {

namespace fs = std::filesystem;

class WriterOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("linderia-check-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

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
        EXPECT_EQ(creaGML(entry, plantilla, NumberSettings{"."}, dialogs), Outcome::Done) << reference;
        return path;
    }

    // Groups two side-by-side 20 m squares written by "Crear GML"; `asOneParcel` answers the
    // grouping's question. Returns the grouped file's path.
    std::string groupTwoSquares(bool asOneParcel)
    {
        const std::string west = writeParcel("1111111AA1111A", {"435000", "435020", "435020", "435000"},
                                             {"4471000", "4471000", "4471020", "4471020"}, "400");
        const std::string east = writeParcel("2222222BB2222B", {"435020", "435040", "435040", "435020"},
                                             {"4471000", "4471000", "4471020", "4471020"}, "400");
        const std::string grouped = (dir / "agrupado.gml").string();
        linderia::test::ScriptedDialogs dialogs;
        dialogs.yesNoAnswers.push_back(asOneParcel);
        dialogs.nameAnswers.push_back("FINCA1");
        dialogs.fileAnswers.push_back(grouped);
        xml::Document stored;
        stored.loadFile(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
        EXPECT_EQ(agrupaGMLs({west, east}, stored.saveString(), NumberSettings{"."}, dialogs), Outcome::Done);
        return grouped;
    }

    fs::path dir;
};

TEST_F(WriterOutputTest, CollectionGroupedFromWrittenParcelsPasses)
{
    const std::vector<Finding> findings = checkGml({readGmlSource(groupTwoSquares(false))});
    EXPECT_TRUE(findings.empty()) << test::describe(findings);
}

TEST_F(WriterOutputTest, OneParcelOfTwoPiecesIsRefusedAsSeveralSurfaces)
{
    const std::vector<Finding> findings = checkGml({readGmlSource(groupTwoSquares(true))});
    bool severalSurfaces = false;
    for (const Finding& finding : findings) {
        if (finding.severity == Severity::Error && finding.message.find("varios recintos") != std::string::npos)
            severalSurfaces = true;
    }
    EXPECT_TRUE(severalSurfaces) << test::describe(findings);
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
        entry.MY = {"4471005.67", "4471003.21", "4471041.90", "4471060.43", "4471037.18", "4471005.67"};
        const std::string path = (dir / (std::string(c.reference) + ".gml")).string();
        linderia::test::ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        ASSERT_EQ(creaGML(entry, plantilla, NumberSettings{"."}, dialogs), Outcome::Done) << "in case " << c.reference;

        const std::vector<Finding> findings = checkGml({readGmlSource(path)});
        EXPECT_TRUE(findings.empty()) << "in case " << c.reference << "\n" << test::describe(findings);
    }
}

TEST(CleanFixtureTest, ValidatesAgainstTheSchema)
{
    EXPECT_EQ(linderia::test::schemaErrors(LINDERIA_TESTS_DIR "/data/parcela_limpia.gml"), "");
}

}  // namespace
}  // namespace linderia::check
