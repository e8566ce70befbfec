// The checker reads files through the loader's gate: what the loader refuses (characters XML does
// not allow, raw bytes that are not UTF-8, files larger than it takes) is an Error naming the
// line, never "Sin problemas"; the window and the command line read files through one loop.

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/FileCheck.h"
#include "gml/LoadChecks.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

int lineOfText(const std::string& text, const std::string& what)
{
    const std::size_t at = text.find(what);
    return static_cast<int>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
           1;
}

struct GateCase {
    const char* name;
    const char* label;  // what replaces the empty cp:label
};

void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmlGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(XmlGateTest, RefusedTextIsAnErrorOnItsLine)
{
    const std::string text = test::replaced(test::cleanParcel(), "<cp:label/>", GetParam().label);
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << test::describe(findings);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_NE(findings[0].message.find("no es XML bien formado"), std::string::npos)
        << test::describe(findings);
    EXPECT_EQ(findings[0].line, lineOfText(text, "<cp:label")) << test::describe(findings);
}

const GateCase kGateCases[] = {
    {"RawByteThatIsNotUtf8", "<cp:label>A\x80</cp:label>"},
    {"ReferenceToAControlCharacter", "<cp:label>&#1;</cp:label>"},
    {"ControlCharacterAsItself", "<cp:label>\x01</cp:label>"},
    {"AttributeGivenTwice", "<cp:label xml:lang=\"es\" xml:lang=\"es\"/>"},
    {"ElementNameThatIsNotAName", "<cp:label><\xC2\xA0/></cp:label>"},
};

INSTANTIATE_TEST_SUITE_P(Gate, XmlGateTest, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& instance) {
                             return std::string(instance.param.name);
                         });

class FileLoopTest : public ::testing::Test {
protected:
    linderia::test::TempFolder folder{"linderia-check-files-"};
};

TEST_F(FileLoopTest, FileLargerThanTheLoaderTakesIsAnErrorAndTheOthersAreChecked)
{
    const std::string clean = folder.write("limpia.gml", test::cleanParcel());
    const std::string huge = folder.file("enorme.gml");
    folder.write("enorme.gml", "<a/>");
    std::filesystem::resize_file(huge, xml::kMaxDocumentBytes + 1);  // sparse: nothing is written
    const std::string broken = folder.write("rota.gml", "<a>");

    const std::vector<FileToCheck> files{{huge, "enorme.gml"},
                                         {folder.file("falta.gml"), "falta.gml"},
                                         {broken, "rota.gml"},
                                         {clean, "limpia.gml"}};
    const FilesCheck result = checkGmlFiles(files);
    EXPECT_TRUE(result.unreadable);
    ASSERT_EQ(result.findings.size(), 3u) << test::describe(result.findings);
    // File by file, in the order given; the clean file adds nothing.
    EXPECT_EQ(result.findings[0].file, "enorme.gml");
    EXPECT_NE(result.findings[0].message.find("demasiado grande"), std::string::npos)
        << test::describe(result.findings);
    EXPECT_EQ(result.findings[1].file, "falta.gml");
    EXPECT_EQ(result.findings[2].file, "rota.gml");
    EXPECT_EQ(result.findings[2].line, 1);
    for (const Finding& finding : result.findings)
        EXPECT_EQ(finding.severity, Severity::Error);
}

}  // namespace
}  // namespace linderia::check
