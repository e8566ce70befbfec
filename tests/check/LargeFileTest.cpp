// A large file is checked as its text is: the schema validation reads it in pieces beside the
// parse of the checker's tree, and places what it finds on the lines far from the first.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/FileCheck.h"
#include "check/GmlCheck.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

// `text` made larger than 1 MB by a comment of many lines before the first `before`, so that
// what follows is far from the first line.
std::string padded(std::string text, const std::string& before)
{
    std::string comment = "<!--\n";
    while (comment.size() < (std::size_t{1} << 20))
        comment += "relleno de una descarga larga\n";
    comment += "-->\n";
    text.insert(text.find(before), comment);
    return text;
}

// The clean parcel, and the cadastre's download, made large.
std::string largeParcel()
{
    return padded(test::cleanParcel(), "<gml:featureMember");
}

std::string largeDownload()
{
    return padded(test::readText(LINDERIA_TESTS_DIR "/data/descarga_wfs.gml"), "<member>");
}

// A violation of the schema and one of the checker's own rules, both placed on their lines.
std::string withFaults(std::string text)
{
    text = test::replaced(
        text, "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>",
        "<cp:beginLifespanVersion>2024-13-45T00:00:00</cp:beginLifespanVersion>");
    return test::replaced(text, "<cp:label/>", "<cp:label/><cp:otro/>");
}

TEST(LargeFile, IsCheckedAsItsTextIs)
{
    linderia::test::TempFolder folder{"linderia-large-file-"};
    for (const std::string& text : {largeParcel(), withFaults(largeParcel()), largeDownload()}) {
        const std::string path = folder.write("parcela.gml", text);
        const std::vector<Finding> fromText = checkGml({GmlSource{"parcela.gml", text}});
        const FilesCheck fromFile = checkGmlFiles({{path, "parcela.gml"}});
        EXPECT_EQ(test::describe(fromFile.findings), test::describe(fromText));
    }
    // The faults planted are found, the schema's on its line.
    const std::vector<Finding> faults =
        checkGmlFiles({{folder.write("parcela.gml", withFaults(largeParcel())), "parcela.gml"}})
            .findings;
    ASSERT_EQ(faults.size(), 2u) << test::describe(faults);
    EXPECT_NE(test::describe(faults).find("2024-13-45"), std::string::npos)
        << test::describe(faults);
    EXPECT_NE(test::describe(faults).find("<cp:otro>"), std::string::npos)
        << test::describe(faults);
    for (const Finding& finding : faults) {
        if (finding.line) {
            EXPECT_GT(*finding.line, 30000) << test::describe(faults);
        }
    }
}

// Files that reach the size from which the validation runs beside the parse give what they give
// below it: each set checked, then again with a comment after its last file's root that takes
// it past that size and moves no line.
TEST(LargeFile, GivesWhatASmallOneGivesWithTheValidationBeside)
{
    std::string trailer = "\n<!-- ";
    trailer.append(std::size_t{256} << 10, 'x');
    trailer += " -->\n";
    const std::vector<std::vector<std::string>> sets = {
        {withFaults(test::cleanParcel())},
        {test::cleanParcel(), withFaults(test::cleanParcel())},
        {test::readText(LINDERIA_TESTS_DIR "/data/descarga_wfs.gml")},
    };
    for (const std::vector<std::string>& texts : sets) {
        std::vector<GmlSource> small;
        for (std::size_t i = 0; i < texts.size(); ++i)
            small.push_back({"parcela" + std::to_string(i) + ".gml", texts[i]});
        std::vector<GmlSource> large = small;
        large.back().text += trailer;
        const std::string found = test::describe(checkGml(small));
        EXPECT_EQ(test::describe(checkGml(large)), found);
        if (texts.front().find("2024-13-45") != std::string::npos) {
            EXPECT_NE(found.find("2024-13-45"), std::string::npos) << found;
        }
    }
}

}  // namespace
}  // namespace linderia::check
