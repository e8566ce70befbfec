// The checker against what Linderia itself writes: a parcel written by "Crear GML" from the
// template must pass, and the hand-written clean fixture must be what the schema accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "CheckFixture.h"
#include "gml/GmlWriter.h"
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

    fs::path dir;
};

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
    const std::string validator = LINDERIA_SHARED_DIR "/schemas/validate-gml";
    if (!fs::exists(validator))
        GTEST_SKIP() << "no schema validator at " << validator;
    const std::string command = "'" + validator + "' '" LINDERIA_TESTS_DIR "/data/parcela_limpia.gml' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the clean fixture does not validate: " << command;
}

}  // namespace
}  // namespace linderia::check
