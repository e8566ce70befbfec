// The cadastre's own downloads (a WFS 2.0 FeatureCollection with one parcel in each member, a
// comment before the root, posLists of one indented pair per line, areas and coordinates with
// decimals, repeated positions, a hole, endLifespanVersion nil) are checked like Linderia's files
// and not accused of what the cadastre publishes itself.

#include <string>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/CheckSummary.h"

namespace linderia::check {
namespace {

std::string download()
{
    return test::readText(LINDERIA_TESTS_DIR "/data/descarga_wfs.gml");
}

std::vector<const Finding*> saying(const std::vector<Finding>& findings, const std::string& words)
{
    std::vector<const Finding*> found;
    for (const Finding& finding : findings) {
        if (finding.message.find(words) != std::string::npos)
            found.push_back(&finding);
    }
    return found;
}

TEST(DownloadTest, GenuineDownloadGetsWarningsOnly)
{
    const std::vector<Finding> findings = test::checkOne(download(), "descarga.gml");
    EXPECT_EQ(countOf(findings, Severity::Error), 0) << test::describe(findings);

    const auto wrapper = saying(findings, "descarga del Catastro");
    ASSERT_EQ(wrapper.size(), 1u) << test::describe(findings);
    EXPECT_EQ(wrapper[0]->severity, Severity::Warning);
    EXPECT_NE(wrapper[0]->message.find("gml:featureMember"), std::string::npos);

    // Both parcels have coordinates of four decimals: one notice for the file, at the first value
    // met, shown as written.
    const auto decimals = saying(findings, "más de dos decimales");
    ASSERT_EQ(decimals.size(), 1u) << test::describe(findings);
    EXPECT_EQ(decimals[0]->severity, Severity::Warning);
    EXPECT_NE(decimals[0]->message.find("2 anillos"), std::string::npos) << decimals[0]->message;
    EXPECT_EQ(decimals[0]->parcel, "ES.SDGC.CP.1111111AA1111A");
    EXPECT_EQ(placeText(*decimals[0]), "vértice 1 (500000.1234 4400000)");

    for (const char* notice : {"repite en el vértice 3", "tiene decimales"}) {
        const auto found = saying(findings, notice);
        ASSERT_EQ(found.size(), 1u) << notice << "\n" << test::describe(findings);
        EXPECT_EQ(found[0]->severity, Severity::Warning) << notice;
    }
}

// The parcels inside member elements are validated against the schema, on their own line.
TEST(DownloadTest, ParcelsInsideMembersMeetTheSchema)
{
    const std::string text =
        test::replaced(download(), "<cp:beginLifespanVersion>2021-06-15T00:00:00<",
                       "<cp:beginLifespanVersion>2021-06-15<");
    const std::vector<Finding> findings = test::checkOne(text, "descarga.gml");
    ASSERT_EQ(countOf(findings, Severity::Error), 1) << test::describe(findings);
    const auto date = saying(findings, "no es una fecha con hora");
    ASSERT_EQ(date.size(), 1u) << test::describe(findings);
    EXPECT_EQ(date[0]->parcel, "ES.SDGC.CP.2222222BB2222B");
    EXPECT_EQ(date[0]->line, 59);
}

// A municipality's download runs past line 65535, where libxml2's tree stops counting lines.
TEST(DownloadTest, ViolationFarDownIsOnItsLine)
{
    const std::string text = test::replaced(
        test::replaced(download(), "<gml:interior>\n<gml:LinearRing>",
                       "<gml:interior>\n<gml:LinearRing orientacion=\"+\">"),
        "<!--Parcela Catastral", "<!--" + std::string(70000, '\n') + "-->\n<!--Parcela Catastral");
    const std::vector<Finding> findings = test::checkOne(text, "descarga.gml");
    const auto attribute = saying(findings, "attribute 'orientacion'");
    ASSERT_EQ(attribute.size(), 1u) << test::describe(findings);
    EXPECT_EQ(attribute[0]->parcel, "ES.SDGC.CP.1111111AA1111A");
    EXPECT_EQ(attribute[0]->line, 27 + 70001);
}

// The parcels inside member elements get every other rule too, across members.
TEST(DownloadTest, ParcelsInsideMembersAreCheckedTogether)
{
    const std::string text =
        test::replaced(download(),
                       "500040.0005 4400000.0000\n   500040.0005 4400020.0000\n   "
                       "500020.0000 4400020.0000\n   500020.0000 4400000.0000",
                       "500040.0005 4400000.0000\n   500040.0005 4400020.0000\n   "
                       "500010.0000 4400020.0000\n   500020.0000 4400000.0000");
    const std::vector<Finding> findings = test::checkOne(text, "descarga.gml");
    const auto overlap = saying(findings, "Se solapa con la parcela ES.SDGC.CP.1111111AA1111A");
    ASSERT_EQ(overlap.size(), 1u) << test::describe(findings);
    ASSERT_TRUE(overlap[0]->area);
    EXPECT_NEAR(*overlap[0]->area, 100, 1e-6);
}

}  // namespace
}  // namespace linderia::check
