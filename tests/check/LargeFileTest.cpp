// A large file is checked as its text is: the schema validation reads it in pieces beside the
// parse of the checker's tree, and places what it finds on the lines far from the first; with
// the validation beside the parse or not, the findings are the same.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/FileCheck.h"
#include "check/GmlCheck.h"
#include "check/detail/ValidationBeside.h"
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

// The check gives the same findings, in the same order, whether the validation runs beside the
// parse or on the same thread: for one file, for several (whose schema findings go among the
// others'), for a download, and for a file that is not well-formed beside a clean one.
TEST(LargeFile, TheValidationBesideTheParseGivesWhatOneThreadGives)
{
    const std::vector<std::vector<std::string>> sets = {
        {withFaults(largeParcel())},
        {test::cleanParcel(), withFaults(test::cleanParcel()), withFaults(test::cleanParcel())},
        {largeDownload()},
        {"<gml:FeatureCollection><roto>", withFaults(test::cleanParcel())},
    };
    for (const std::vector<std::string>& texts : sets) {
        std::vector<GmlSource> sources;
        for (std::size_t i = 0; i < texts.size(); ++i)
            sources.push_back({"parcela" + std::to_string(i) + ".gml", texts[i]});
        const std::string oneThread =
            test::describe(checkGmlBesideFrom(sources, {}, ~std::size_t{0}));
        EXPECT_EQ(test::describe(checkGmlBesideFrom(sources, {}, 0)), oneThread);
        EXPECT_FALSE(oneThread.empty()) << "each set has something to find";
    }
}

}  // namespace
}  // namespace linderia::check
