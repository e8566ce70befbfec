/*
 * Drives agrupaGMLs, which groups several GML files into one, and checks the outcome, the dialogs
 * it raises and the file it saves. A test writes small GML files to a temporary folder, queues the
 * answers the dialogs will give, runs the grouping, then loads the saved file again and compares
 * its elements with exact text. The answers must be queued before the call, because the first one
 * picks the mode: "no" keeps the members apart in a collection, "yes" asks for a name and unites
 * them into one parcel. Later fixtures feed in files from Crear GML, from cadastre downloads and
 * in GDAL's layout, and validate the results against the schema.
 */
#include "gml/GmlMerge.h"

#include <filesystem>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "GmlTestFiles.h"
#include "gml/GmlWriter.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "support/ForeignGml.h"
#include "support/SchemaValidation.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/XmlValues.h"

namespace linderia {
namespace {

using test::parcel;
using test::ParcelFixture;

// Spanish texts in these tests are compared whole with what the dialogs recorded, so a change of
// wording in the grouping must be repeated here.
constexpr const char* kQuestion = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";
// One message serves two causes: no template at all, and a template that has no
// gml:FeatureCollection to put members in.
constexpr const char* kNoBase = "Error. No se ha podido encontrar la base para unir los GMLs";

// The message for a reference met again. A collection shows it once per earlier equal member, so
// tests list it as many times as there are such pairs.
std::string duplicate(const std::string& ref)
{
    return "Error. Referencia catastral " + ref +
           " repetida. No puede estar la misma referencia varias veces en el mismo GML.";
}

// A collection without members, the default template for merge(). Tests that validate against the
// schema pass the installed BASE_MULTIPLE.XML instead.
const std::string kTemplate = test::collectionXml("");

// Every element named `name` below `within`, in document order.
std::vector<pugi::xml_node> all(pugi::xml_node within, const std::string& name)
{
    // A match is added before the search goes down into it, which gives document order and also
    // finds a match nested inside another. `within` itself is not tested, only what lies below it.
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : within.children()) {
        if (name == child.name())
            found.push_back(child);
        for (pugi::xml_node below : all(child, name))
            found.push_back(below);
    }
    return found;
}

// The first element named `name` below `within`, in document order.
pugi::xml_node firstIn(pugi::xml_node within, const std::string& name)
{
    // pugixml's find_node goes depth first and gives a null node when nothing matches, which
    // textOf and idOf turn into "<absent>".
    return within.find_node([&name](pugi::xml_node node) { return name == node.name(); });
}

// An element that is missing and one without a value give different marks, so a failed comparison
// tells which of the two happened.
std::string textOf(pugi::xml_node within, const std::string& name)
{
    const pugi::xml_node node = firstIn(within, name);
    return node ? test::readValue(node).value_or("<empty>") : "<absent>";
}

std::string idOf(pugi::xml_node within, const std::string& name)
{
    const pugi::xml_node node = firstIn(within, name);
    return node ? test::readAttribute(node, "gml:id").value_or("<none>") : "<absent>";
}

std::vector<std::string> idsOf(pugi::xml_node within, const std::string& name)
{
    std::vector<std::string> ids;
    for (pugi::xml_node node : all(within, name))
        ids.push_back(test::readAttribute(node, "gml:id").value_or("<none>"));
    return ids;
}

// As with idsOf, one entry per element. A union that left two rings where one is expected
// therefore fails on the length of the list, even if the first ring is right.
std::vector<std::string> textsOf(pugi::xml_node within, const std::string& name)
{
    std::vector<std::string> texts;
    for (pugi::xml_node node : all(within, name))
        texts.push_back(test::readValue(node).value_or("<empty>"));
    return texts;
}

// Shared base for the grouping tests. GoogleTest builds a new object for each test, so the folder,
// the queued answers and the settings start afresh and nothing carries over from one test to the
// next.
class GmlMerge : public testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    NumberSettings settings;

    std::string write(const std::string& name, const std::string& text)
    {
        return folder.write(name, text);
    }
    // Wraps the parcel in a complete file of its own. To put several members in one file, join
    // memberXml texts inside collectionXml and use the overload that takes text.
    std::string write(const std::string& name, const ParcelFixture& p)
    {
        return folder.write(name, test::parcelFile(p));
    }

    // Runs with the fixture's own dialogs and settings, so queue the answers first with
    // asCollection or asOneParcel. Tests that need a second, separate script of answers call
    // agrupaGMLs directly with their own ScriptedDialogs.
    Outcome merge(const std::vector<std::string>& paths,
                  const std::optional<std::string>& plantilla = kTemplate)
    {
        return agrupaGMLs(paths, plantilla, settings, dialogs);
    }

    // Scripts a grouping as a collection saved to `out`.
    void asCollection(const std::string& out)
    {
        // "No" to the question of whether the files form one single parcel chooses the collection.
        // That mode asks for no name, so only the place to save is queued after it.
        dialogs.yesNoAnswers.push_back(false);
        dialogs.fileAnswers.push_back(folder.file(out));
    }

    // Scripts a grouping as one parcel named `name` saved to `out`.
    void asOneParcel(const std::string& name, const std::string& out)
    {
        // "Yes" brings up the name prompt before the save dialog. Tests that expect a refusal
        // queue the first two answers by hand and leave out the file, since the save dialog must
        // not be reached.
        dialogs.yesNoAnswers.push_back(true);
        dialogs.nameAnswers.push_back(name);
        dialogs.fileAnswers.push_back(folder.file(out));
    }

    // The feature members of a saved grouping; it must also pass xmllint.
    std::vector<pugi::xml_node> savedMembers(const std::string& out)
    {
        // These checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros need a
        // function that returns void. After a failure the function still returns, with an empty
        // list if there is no collection, so callers assert the size before they index.
        EXPECT_TRUE(test::xmllintAccepts(folder.file(out))) << out << " is not well-formed";
        saved_.loadFile(folder.file(out));
        std::vector<pugi::xml_node> members;
        const pugi::xml_node collection = buscaNodo("gml:FeatureCollection", saved_);
        EXPECT_TRUE(collection);
        for (pugi::xml_node child : collection.children("gml:featureMember"))
            members.push_back(child);
        return members;
    }

private:
    // Kept as a field because pugixml nodes are handles into their document: the nodes
    // savedMembers returns need it alive after the call. A second savedMembers call loads into the
    // same document, so finish with the first list before calling again.
    xml::Document saved_;
};

// --- Checks before any file is read ------------------------------------------------------

TEST_F(GmlMerge, FewerThanTwoFilesOnlyShowsItsMessage)
{
    // Covers an empty list and a list of one. The single path names a file that was never written,
    // which does not matter because the count is checked before reading.
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{}, std::vector<std::string>{folder.file("a.gml")}}) {
        test::ScriptedDialogs fresh;
        EXPECT_EQ(agrupaGMLs(paths, kTemplate, settings, fresh), Outcome::Stopped);
        EXPECT_EQ(fresh.messages, std::vector<std::string>{
                                      "Error. Debe haber más de un archivo GML en la columna de "
                                      "la derecha para poder agruparlos."});
        EXPECT_TRUE(fresh.questions.empty());
    }
}

TEST_F(GmlMerge, WithoutTheTemplateOrItsCollectionNothingIsAsked)
{
    // Neither file exists. Getting the template's message and no question shows that the template
    // is checked ahead of both the dialogs and the files.
    const std::vector<std::string> paths{folder.file("a.gml"), folder.file("b.gml")};
    // The second template is well-formed XML whose root is not the collection, so having some
    // template text is not enough.
    for (const std::optional<std::string>& plantilla :
         {std::optional<std::string>{},
          std::optional<std::string>{"<gml:Other xmlns:gml=\"g\"/>"}}) {
        test::ScriptedDialogs fresh;
        EXPECT_EQ(agrupaGMLs(paths, plantilla, settings, fresh), Outcome::Stopped);
        EXPECT_EQ(fresh.messages, std::vector<std::string>{kNoBase});
        EXPECT_TRUE(fresh.questions.empty());
    }
}

// --- Collection mode ---------------------------------------------------------------------

TEST_F(GmlMerge, CollectionKeepsEveryMemberAsRead)
{
    // The two members differ on purpose: the first has corners and prefixed identifiers, the
    // second has neither. The collection must carry both over as they stand, without bringing them
    // to one spelling.
    ParcelFixture a = parcel("RA", "100", "10 20", "30 40", "10 20 30 20 30 40 10 20");
    ParcelFixture b = parcel("RB", "50", "", "", "5 25 35 25 35 45 5 25");
    b.prefixedIds = false;
    const std::vector<std::string> paths{write("a.gml", a), write("b.gml", b)};
    asCollection("out.gml");
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    EXPECT_EQ(
        agrupaGMLs(paths, kTemplate, settings, dialogs,
                   [&](std::size_t n, std::size_t total) { progress.emplace_back(n, total); }),
        Outcome::Done);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kQuestion});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.namePromptsShown, 0);
    // The callback gets a count that starts at 1 and the total, once per file, so the last call is
    // {2, 2}, when the count reaches the total.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(savedMembers("out.gml").size(), 2u);

    // Byte for byte what a collection written by hand with both members gives.
    xml::Document saved;
    // Both documents are loaded and written by the same code before they are compared, so what can
    // differ is what they hold and in which order.
    saved.loadFile(folder.file("out.gml"));
    xml::Document expected;
    expected.loadString(test::collectionXml(test::memberXml(a) + test::memberXml(b)));
    EXPECT_EQ(saved.saveString(), expected.saveString());
}

// A repeated reference is a warning in this mode, not a stop. Each new member is compared with all
// those before it: the second R matches one and the third matches two, 0 + 1 + 2 = 3 messages for
// three files. The middle file spells its identifier without prefix and must match all the same.
TEST_F(GmlMerge, CollectionReportsEachEarlierEqualReferenceAndStillAddsTheMember)
{
    ParcelFixture r = parcel("R", "1", "", "", "1 2 3 4 1 2");
    ParcelFixture unprefixed = r;
    unprefixed.prefixedIds = false;
    const std::vector<std::string> paths{write("a.gml", r), write("b.gml", unprefixed),
                                         write("c.gml", r)};
    asCollection("out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{duplicate("R"), duplicate("R"), duplicate("R")}));
    EXPECT_EQ(savedMembers("out.gml").size(), 3u);

    // Two files: one message, both members kept.
    test::ScriptedDialogs two;
    // The same first two files under a new script: one pair, so one message, and still both
    // members in the result.
    two.yesNoAnswers.push_back(false);
    two.fileAnswers.push_back(folder.file("two.gml"));
    EXPECT_EQ(agrupaGMLs({paths[0], paths[1]}, kTemplate, settings, two), Outcome::Done);
    EXPECT_EQ(two.messages, std::vector<std::string>{duplicate("R")});
    EXPECT_EQ(savedMembers("two.gml").size(), 2u);
}

// Three kinds of member meet here. The zoning holds no parcel and is dropped, the parcel without
// identifier is kept but compared with nothing, and the second RA repeats the first. That leaves
// three members, RA, ANON and RA, and a single message.
TEST_F(GmlMerge, CollectionLeavesOutMembersWithoutParcelAndComparesOnlyKnownReferences)
{
    ParcelFixture ra = parcel("RA", "1", "", "", "1 2 3 4 1 2");
    const std::string zoning =
        "<gml:featureMember><cp:CadastralZoning gml:id=\"Z1\"/></gml:featureMember>";
    // A parcel with no identifier at all: added, nothing compared.
    const std::string anonymous =
        "<gml:featureMember><cp:CadastralParcel gml:id=\"ANON\"><cp:areaValue>5</cp:areaValue>"
        "</cp:CadastralParcel></gml:featureMember>";
    // The zoning comes last in the first file and the anonymous parcel first in the second, so the
    // order checked below also shows that leaving one out does not shift the others.
    const std::vector<std::string> paths{
        write("a.gml", test::collectionXml(test::memberXml(ra) + zoning)),
        write("b.gml", test::collectionXml(anonymous + test::memberXml(ra)))};
    asCollection("out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{duplicate("RA")});
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(idOf(members[0], "cp:CadastralParcel"), "ES.LOCAL.CP.RA");
    EXPECT_EQ(idOf(members[1], "cp:CadastralParcel"), "ANON");
    EXPECT_EQ(idOf(members[2], "cp:CadastralParcel"), "ES.LOCAL.CP.RA");
}

// The j-th member's reference is the j-th localId by the counting rule inside it: the second
// member of a file, holding two, is known by its second.
// Each parcel's reference is its own: a boundary beside the parcels, with the reference of one
// of them, is no parcel, repeats nothing and is left out.
TEST_F(GmlMerge, CollectionTakesEachParcelsOwnReference)
{
    // Builds the identifier without prefix, with the namespace declared on the element itself.
    auto id = [](const std::string& text) {
        return "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">"
               "<localId>" +
               text + "</localId></Identifier></cp:inspireId>";
    };
    auto member = [](const std::string& feature, const std::string& ids) {
        return "<gml:featureMember><cp:" + feature + " gml:id=\"P\">" + ids + "</cp:" + feature +
               "></gml:featureMember>";
    };
    // In the second file the first localId, B2, belongs to the boundary, and the parcel's own is
    // B1. Taking the first localId of the file as the parcel's reference would make it B2, equal
    // to the parcel of the first file, and raise a false warning.
    const std::vector<std::string> paths{
        write("a.gml", test::collectionXml(member("CadastralParcel", id("B2")))),
        write("b.gml", test::collectionXml(member("CadastralBoundary", id("B2")) +
                                           member("CadastralParcel", id("B1"))))};
    asCollection("out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    // front() is reached only when the check fails, since GoogleTest evaluates the streamed part
    // on failure alone. With an empty list it is not called.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_EQ(savedMembers("out.gml").size(), 2u);
}

// --- Single-parcel mode ------------------------------------------------------------------

constexpr const char* kNothingDone = " No se ha realizado ninguna acción.";
// Added to the refusals where the parcels themselves are sound but do not make one piece or
// overlap, where a collection is a way out. Both endings begin with a blank so that they can be
// joined straight after a sentence.
constexpr const char* kAsCollection =
    " Si deben ir en un mismo GML sin unirse, use «Agrupar como colección»: pulse de nuevo "
    "«Agrupar GMLs» y responda «No» a la pregunta «¿Los GML que va a agrupar forman UNA ÚNICA "
    "PARCELA?».";

// A's triangle and B's pentagon share the edge from 15 25 to 30 40, which B's vertex 15 25
// cuts in two on A's side: their union is one piece whose ring has no vertex of that edge but
// its ends.
const char* const kRingA = "10 20 30 20 30 40 10 20";
// The vertices 15 25 and 30 40 lie on A's slanting edge, where y = x + 10, and so does the stretch
// on to 35 45.
const char* const kRingB = "5 25 15 25 30 40 35 45 5 45 5 25";
// Counter-clockwise from A's first vertex: along A to 30 40, round B by 35 45, 5 45 and 5 25, then
// back by 15 25, where B leaves A's edge. The edge between 15 25 and 30 40 is inside the union and
// is gone.
const char* const kUnionAB = "10 20 30 20 30 40 35 45 5 45 5 25 15 25 10 20";

// Twice the signed area of a position list: positive when counter-clockwise.
double signedArea2(const std::string& posList)
{
    // The shoelace sum, x1·y2 − x2·y1 over consecutive positions. For the ring 0 0, 10 0, 10 10, 0
    // 10, 0 0 the terms are 0, 100, 100 and 0, which makes 200, twice the area of 100. The list
    // must repeat its first position at the end, or the closing edge is not counted. Fewer than
    // two positions give 0.
    std::istringstream in(posList);
    std::vector<double> v;
    for (double value; in >> value;)
        v.push_back(value);
    double sum = 0;
    for (std::size_t i = 0; i + 3 < v.size(); i += 2)
        sum += v[i] * v[i + 3] - v[i + 2] * v[i + 1];
    return sum;
}

// The plain case with all data present, which checks every value the united parcel rewrites: area,
// box, reference point, name, namespace, ids and ring.
TEST_F(GmlMerge, OneParcelSumsTheAreaJoinsTheBoxAndUnitesTheSurfaces)
{
    ParcelFixture a = parcel("RA", "100", "10 20", "30 40", kRingA);
    // The first file carries the cadastre's namespace so that the ES.LOCAL.CP expected below must
    // have been set by the grouping and not copied from the file.
    a.nameSpace = "ES.SDGC.CP";
    const std::vector<std::string> paths{
        write("a.gml", a), write("b.gml", parcel("RB", "50", "5 25", "35 45", kRingB))};
    asOneParcel("N", "out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.fileDialogsShown, std::vector<FileDialog>{FileDialog::SaveGml});

    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    const pugi::xml_node m = members[0];
    // The sum of the declared values, 100 + 50, and not an area measured from the rings: A's
    // triangle alone measures 200.
    EXPECT_EQ(textOf(m, "cp:areaValue"), "150");
    // The box takes the smallest and largest value per axis: x from min(10, 5) to max(30, 35), y
    // from min(20, 25) to max(40, 45). The reference point is its centre, (5 + 35) / 2 = 20 and
    // (20 + 45) / 2 = 32.5.
    EXPECT_EQ(textOf(m, "gml:lowerCorner"), "5 20");
    EXPECT_EQ(textOf(m, "gml:upperCorner"), "35 45");
    EXPECT_EQ(textOf(m, "gml:pos"), "20 32.5");
    EXPECT_EQ(textOf(m, "base:localId"), "N");
    EXPECT_EQ(textOf(m, "base:namespace"), "ES.LOCAL.CP");
    EXPECT_EQ(idOf(m, "cp:CadastralParcel"), "ES.LOCAL.CP.N");
    EXPECT_EQ(idOf(m, "gml:MultiSurface"), "Multisurface_ES.LOCAL.CP.N");
    EXPECT_EQ(idOf(m, "gml:Point"), "ReferencePoint_ES.LOCAL.CP.N");
    EXPECT_EQ(idsOf(m, "gml:Surface"), std::vector<std::string>{"Surface_ES.LOCAL.CP.N"});
    EXPECT_EQ(all(m, "gml:surfaceMember").size(), 1u);
    EXPECT_EQ(textsOf(m, "gml:posList"), std::vector<std::string>{kUnionAB});
    EXPECT_TRUE(all(m, "gml:interior").empty());
    const pugi::xml_node surface = firstIn(m, "gml:Surface");
    EXPECT_EQ(test::readAttribute(surface, "srsName"), ParcelFixture{}.srsName);
    EXPECT_EQ(test::readAttribute(firstIn(m, "gml:MultiSurface"), "srsName"),
              ParcelFixture{}.srsName);
}

// Neighbours as two surveys give them: the same corners written with other decimals or off by
// less than a millimetre, and an extra vertex on one side of the common edge. Every position
// of the union is written as the first parcel that has the vertex wrote it.
TEST_F(GmlMerge, OneParcelWritesEachPositionAsAMemberWroteIt)
{
    // The west parcel is first in the list, so its spelling with two decimals wins at the corners
    // both share. The east parcel's three decimals survive only at the corners it alone has.
    const std::string west = "500000.00 4400000.00 500010.00 4400000.00 500010.00 4400010.00 "
                             "500000.00 4400010.00 500000.00 4400000.00";
    // 500010.0004 lies 0.4 mm east of the west parcel's edge; 500010.0003 4400010 is its corner.
    const std::string east = "500010 4400000 500020.000 4400000 500020.000 4400010 "
                             "500010.0003 4400010 500010.0004 4400005 500010 4400000";
    const std::vector<std::string> paths{write("a.gml", parcel("OESTE", "100", "", "", west)),
                                         write("b.gml", parcel("ESTE", "100", "", "", east))};
    asOneParcel("N", "out.gml");
    ASSERT_EQ(merge(paths), Outcome::Done) << testing::PrintToString(dialogs.messages);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    // 500010.0003 4400010 comes out as the west's 500010.00 4400010.00. The vertex 500010.0004
    // 4400005 does not appear, as it lies along the common edge, which is inside the union.
    EXPECT_EQ(textsOf(members[0], "gml:posList"),
              std::vector<std::string>{
                  "500000.00 4400000.00 500010.00 4400000.00 500020.000 4400000 500020.000 "
                  "4400010 500010.00 4400010.00 500000.00 4400010.00 500000.00 4400000.00"});
    EXPECT_EQ(textOf(members[0], "cp:areaValue"), "200");
}

// Parcels round a courtyard that none of them holds: the union keeps it as an interior ring,
// clockwise inside a counter-clockwise exterior. The U's vertices 10 30 and 20 30 lie on the
// bar's edge. A gap of a few square millimetres where a shared edge does not match is no
// courtyard and leaves no ring.
TEST_F(GmlMerge, OneParcelKeepsACourtyardAsAnInteriorRingAndDropsSlivers)
{
    // The U is a square of 30 by 30 with a notch of 10 by 20 open to the north, 900 − 200 = 700,
    // and the bar closes the notch. The courtyard is that notch, 200 in area.
    const std::string u = "0 0 30 0 30 30 20 30 20 10 10 10 10 30 0 30 0 0";
    const std::string bar = "0 30 30 30 30 40 0 40 0 30";
    const std::vector<std::string> paths{write("u.gml", parcel("U", "700", "", "", u)),
                                         write("bar.gml", parcel("BARRA", "300", "", "", bar))};
    asOneParcel("PATIO", "out.gml");
    ASSERT_EQ(merge(paths), Outcome::Done) << testing::PrintToString(dialogs.messages);
    std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    const std::vector<std::string> rings = textsOf(members[0], "gml:posList");
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0], "0 0 30 0 30 30 30 40 0 40 0 30 0 0");
    EXPECT_EQ(all(members[0], "gml:interior").size(), 1u);
    // Twice the courtyard's 200, negative because an interior ring runs clockwise. The coordinates
    // are small whole numbers, so the doubles compare exactly.
    EXPECT_EQ(signedArea2(rings[1]), -2 * 200.0) << rings[1];
    // The corners are looked for one by one, which leaves open at which of them the interior ring
    // starts.
    for (const char* corner : {"10 10", "20 10", "20 30", "10 30"})
        EXPECT_NE(rings[1].find(corner), std::string::npos) << rings[1];

    // The east parcel's vertex 10.0015 5 is 1.5 mm off the common edge: a gap of 0.0075 m².
    const std::string west = "0 0 10 0 10 10 10 20 0 20 0 0";
    // Both parcels have 10 0 and 10 10, so the gap is closed at its two ends: a triangle 10 long
    // and 0.0015 wide, 10 × 0.0015 / 2 = 0.0075. Being enclosed, it would come out as an interior
    // ring if it were not dropped.
    const std::string east = "10 0 20 0 20 20 10 20 10 10 10.0015 5 10 0";
    const std::vector<std::string> gap{write("w.gml", parcel("W", "200", "", "", west)),
                                       write("e.gml", parcel("E", "200", "", "", east))};
    asOneParcel("N", "gap.gml");
    ASSERT_EQ(merge(gap), Outcome::Done) << testing::PrintToString(dialogs.messages);
    members = savedMembers("gap.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textsOf(members[0], "gml:posList"),
              std::vector<std::string>{"0 0 10 0 20 0 20 20 10 20 0 20 0 0"});
    EXPECT_TRUE(all(members[0], "gml:interior").empty());
}

// Several files, a file of several members, a member of two surfaces and one without prefix
// or corners: every surface of every member goes into the one ring. A member that holds no
// parcel has no part in it.
TEST_F(GmlMerge, OneParcelUnitesEverySurfaceOfEveryMemberAcrossFiles)
{
    // Five unit squares in a row from x = 0 to x = 5, spread over three files and four parcels.
    // The declared areas, 10, 20, 30 and 40, are far from the real size of the squares, so the
    // expected 100 can only come from adding them.
    ParcelFixture a = parcel("RA", "10", "0 0", "1 1", "0 0 1 0 1 1 0 1 0 0");
    ParcelFixture b1 = parcel("RB1", "20", "1 0", "3 1", "1 0 2 0 2 1 1 1 1 0");
    // A second ring gives this fixture a second surface, so RB1 covers x from 1 to 3, the same
    // span as its corners.
    b1.rings.push_back("2 0 3 0 3 1 2 1 2 0");
    ParcelFixture b2 = parcel("RB2", "30", "", "", "3 0 4 0 4 1 3 1 3 0");
    b2.prefixedIds = false;
    ParcelFixture c = parcel("RC", "40", "4 0", "5 1", "4 0 5 0 5 1 4 1 4 0");
    const std::vector<std::string> paths{
        write("a.gml", a),
        write("b.gml", test::collectionXml(test::memberXml(b1) + test::memberXml(b2) +
                                           "<gml:featureMember><cp:CadastralZoning gml:id=\"Z1\"/>"
                                           "</gml:featureMember>")),
        write("c.gml", c)};
    asOneParcel("Grupo_1", "out.gml");
    ASSERT_EQ(merge(paths), Outcome::Done) << testing::PrintToString(dialogs.messages);

    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "cp:areaValue"), "100");
    EXPECT_EQ(textOf(members[0], "gml:lowerCorner"), "0 0");
    EXPECT_EQ(textOf(members[0], "gml:upperCorner"), "5 1");
    EXPECT_EQ(textOf(members[0], "gml:pos"), "2.5 0.5");
    EXPECT_EQ(idsOf(members[0], "gml:Surface"),
              std::vector<std::string>{"Surface_ES.LOCAL.CP.Grupo_1"});
    // Where two squares meet, the shared vertices stay in the ring though they lie on a straight
    // line, such as 1 0 between 0 0 and 2 0. The union removes the inner edges and does not
    // simplify the outline.
    EXPECT_EQ(textsOf(members[0], "gml:posList"),
              std::vector<std::string>{"0 0 1 0 2 0 3 0 4 0 5 0 5 1 4 1 3 1 2 1 1 1 0 1 0 0"});
}

// Our own files spell the identifier without prefix and carry no corners: the name goes into
// their localId and the point to the centre of their coordinates.
TEST_F(GmlMerge, OneParcelOfOurOwnFiles)
{
    // Neither file has corners, so the centre 20 32.5 has to come from the ring coordinates, x
    // from 5 to 35 and y from 20 to 45. It equals the result that the same parcels give with
    // corners.
    ParcelFixture a = parcel("RA", "100", "", "", kRingA);
    // The line break inside the list separates two values just as a blank does.
    ParcelFixture b = parcel("RB", "50", "", "", "5 25 15 25\n30 40 35 45 5 45 5 25");
    a.prefixedIds = b.prefixedIds = false;
    a.nameSpace = "ES.SDGC.CP";
    const std::vector<std::string> paths{write("a.gml", a), write("b.gml", b)};
    asOneParcel("N", "out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "localId"), "N");
    EXPECT_EQ(textOf(members[0], "namespace"), "ES.LOCAL.CP");
    EXPECT_EQ(textOf(members[0], "gml:pos"), "20 32.5");
    EXPECT_EQ(textsOf(members[0], "gml:posList"), std::vector<std::string>{kUnionAB});
}

// GIS programs write a surface member as a gml:Polygon, and some write a ring as gml:pos
// elements: both are read as the patches of our own files are.
TEST_F(GmlMerge, OneParcelReadsPolygonsAndPositionsAsGisProgramsWriteThem)
{
    // The @ holds the place of the ring's positions, so that the whole gml:posList can be found
    // and swapped for gml:pos elements below.
    std::string b = test::memberXml(parcel("RB", "50", "", "", "@"));
    // The ASSERT leaves this lambda only, not the test. If the fixture's XML changes its spelling,
    // the failure shows here with the text that was sought, and the test runs on with the member
    // unaltered.
    const auto replace = [&b](const std::string& from, const std::string& to) {
        const std::size_t at = b.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        b.replace(at, from.size(), to);
    };
    // The opening tag has to match the fixture's text to the letter, with the surface number at
    // the end of its id. The polygon that replaces it has no srsName.
    replace("<gml:Surface gml:id=\"Surface_ES.LOCAL.CP.RB.0\" srsName=\"" +
                ParcelFixture{}.srsName + "\"><gml:patches><gml:PolygonPatch>",
            "<gml:Polygon gml:id=\"RB.geom.0\">");
    replace("</gml:PolygonPatch></gml:patches></gml:Surface>", "</gml:Polygon>");
    replace("<gml:posList srsDimension=\"2\">@</gml:posList>",
            "<gml:pos>5 25</gml:pos><gml:pos>15 25</gml:pos><gml:pos>30 40</gml:pos>"
            "<gml:pos>35 45</gml:pos><gml:pos>5 45</gml:pos><gml:pos>5 25</gml:pos>");
    const std::vector<std::string> paths{write("a.gml", parcel("RA", "100", "", "", kRingA)),
                                         write("b.gml", test::collectionXml(b))};
    asOneParcel("N", "out.gml");
    ASSERT_EQ(merge(paths), Outcome::Done) << testing::PrintToString(dialogs.messages);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    // The ring and the point are those of the gml:Surface form, so the way the geometry is written
    // must leave no trace in the result.
    EXPECT_EQ(textsOf(members[0], "gml:posList"), std::vector<std::string>{kUnionAB});
    EXPECT_EQ(textOf(members[0], "gml:pos"), "20 32.5");
}

// One parcel gives corners and the other does not. The box joins A's corners, 10 20 to 30 40, with
// the extent of B's ring, 5 25 to 35 45, and ends up the same as when both have corners.
TEST_F(GmlMerge, OneParcelMixesCornersAndCoordinates)
{
    const std::vector<std::string> paths{
        write("a.gml", parcel("RA", "100", "10 20", "30 40", kRingA)),
        write("b.gml", parcel("RB", "50", "", "", kRingB))};
    asOneParcel("N", "out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "gml:lowerCorner"), "5 20");
    EXPECT_EQ(textOf(members[0], "gml:upperCorner"), "35 45");
    EXPECT_EQ(textOf(members[0], "gml:pos"), "20 32.5");
}

TEST_F(GmlMerge, OneParcelUnderACommaLocaleWritesPoints)
{
    // The decimal comma is the user's setting, but GML is written with points whatever it is. The
    // input mixes both, with 500005,5 in one corner and 100.5 in an area, and the output below has
    // points alone.
    settings.decimalSeparator = ",";
    const std::vector<std::string> paths{
        write("a.gml", parcel("RA", "100.5", "500000.25 4400000.5", "500010.75 4400010",
                              "500000.25 4400000.5 500010.75 4400000.5 500010.75 4400010 "
                              "500000.25 4400010 500000.25 4400000.5")),
        write("b.gml", parcel("RB", "50", "500005,5 4400001", "500020 4400020",
                              "500010.75 4400000.5 500020 4400000.5 500020 4400020 500010.75 "
                              "4400020 500010.75 4400010 500010.75 4400000.5"))};
    asOneParcel("N", "out.gml");
    EXPECT_EQ(merge(paths), Outcome::Done);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "cp:areaValue"), "150.5");
    EXPECT_EQ(textOf(members[0], "gml:lowerCorner"), "500000.25 4400000.5");
    EXPECT_EQ(textOf(members[0], "gml:upperCorner"), "500020 4400020");
    // The centre of the joined box: (500000.25 + 500020) / 2 = 500010.125 and (4400000.5 +
    // 4400020) / 2 = 4400010.25.
    EXPECT_EQ(textOf(members[0], "gml:pos"), "500010.125 4400010.25");
    EXPECT_EQ(textsOf(members[0], "gml:posList"),
              std::vector<std::string>{"500000.25 4400000.5 500010.75 4400000.5 500020 4400000.5 "
                                       "500020 4400020 500010.75 4400020 500010.75 4400010 "
                                       "500000.25 4400010 500000.25 4400000.5"});
}

// Parcels that cannot become one ring: nothing is written and the message names them.
struct RefusedUnionCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other rows.
    const char* name;
    const char* ringA;
    const char* ringB;
    std::string message;
};

// GoogleTest finds this through the argument's namespace. Without it a failing row would be
// printed as the raw bytes of the struct.
void PrintTo(const RefusedUnionCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the grouping fixture with the table's parameter, so the one test body has both merge() and
// GetParam().
class RefusedUnion : public GmlMerge, public testing::WithParamInterface<RefusedUnionCase> {};

// No file answer is queued and no save dialog may be shown: the union is worked out before the
// user is asked where to save it.
TEST_P(RefusedUnion, NamesTheParcelsAndWritesNothing)
{
    const RefusedUnionCase& c = GetParam();
    const std::vector<std::string> paths{write("a.gml", parcel("RA", "100", "", "", c.ringA)),
                                         write("b.gml", parcel("RB", "100", "", "", c.ringB))};
    dialogs.yesNoAnswers.push_back(true);
    dialogs.nameAnswers.push_back("N");
    EXPECT_EQ(merge(paths), Outcome::Stopped);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

// A counter-clockwise square of 10 by 10, the sound first parcel in every row, so that what is
// refused comes from the second ring or from how the two meet.
const char* const kSquare = "0 0 10 0 10 10 0 10 0 0";

// The first rows hold two valid rings that do not fit together: a gap of 10, contact at the single
// point 10 10, and an overlap of 5 by 5 = 25. The last ones hold a second ring that is faulty by
// itself. "Open" has four positions, enough for the minimum, so it fails only on closing.
// "SelfCrossing" has its slanting edges meeting at 15 5.
INSTANTIATE_TEST_SUITE_P(
    GmlMerge, RefusedUnion,
    testing::Values(
        RefusedUnionCase{"Apart", kSquare, "20 0 30 0 30 10 20 10 20 0",
                         std::string("Error. Las parcelas que se agrupan no forman una sola pieza: "
                                     "quedan 2 partes separadas (RA | RB).") +
                             kNothingDone + kAsCollection},
        RefusedUnionCase{"TouchingAtOneCorner", kSquare, "10 10 20 10 20 20 10 20 10 10",
                         std::string("Error. Las parcelas que se agrupan no forman una sola pieza: "
                                     "quedan 2 partes separadas (RA | RB).") +
                             kNothingDone + kAsCollection},
        RefusedUnionCase{
            "Overlapping", kSquare, "5 5 15 5 15 15 5 15 5 5",
            std::string("Error. Se solapan las parcelas RA y RB (25.00 m²): una parcela "
                        "única no puede contar dos veces la misma superficie.") +
                kNothingDone + kAsCollection},
        // An overlap of 0.005 m², forgiven, but the edges cross at 10 5 where neither has a vertex.
        RefusedUnionCase{
            "CrossingBetweenVertices", kSquare, "10.002 0 20 0 20 10 9.998 10 10.002 0",
            std::string("Error. Los contornos de las parcelas RA y RB se cruzan en "
                        "(10.000 5.000), donde ninguna tiene un vértice: la parcela "
                        "unida necesitaría una coordenada que no está en los archivos. "
                        "Corrija los contornos para que compartan sus vértices.") +
                kNothingDone},
        RefusedUnionCase{"WithoutPositions", kSquare, "",
                         std::string("Error. Un anillo de la parcela RB tiene 0 posiciones; hacen "
                                     "falta al menos cuatro (tres vértices y el cierre).") +
                             kNothingDone},
        RefusedUnionCase{"OddValues", kSquare, "10 0 20 0 20 10 10 10 10",
                         std::string("Error. Un anillo de la parcela RB tiene un número impar de "
                                     "valores: a algún vértice le falta la X o la Y.") +
                             kNothingDone},
        RefusedUnionCase{"Open", kSquare, "10 0 20 0 20 10 10 10",
                         std::string("Error. Un anillo de la parcela RB no está cerrado: la última "
                                     "posición no es igual a la primera.") +
                             kNothingDone},
        RefusedUnionCase{
            "SelfCrossing", kSquare, "10 0 20 10 20 0 10 10 10 0",
            std::string("Error. El contorno de la parcela RB no es un polígono válido "
                        "(Self-intersection en 15.000 5.000). Revise ese archivo con "
                        "«linderia-cli comprobar» o con la vista previa tras «Cargar GML».") +
                kNothingDone}),
    [](const testing::TestParamInfo<RefusedUnionCase>& row) {
        // GoogleTest calls this to name each row, which puts the case's name in the reports
        // instead of an index.
        return std::string(row.param.name);
    });

// Three parcels, two of them neighbours: each piece is named by its parcels.
TEST_F(GmlMerge, OneParcelNamesTheParcelsOfEachPiece)
{
    // RC, which lies far to the west, is listed between the two neighbours. The message still puts
    // RA and RB together, so pieces are made by contact and not by place in the list. "y" joins
    // the names within a piece and "|" parts the pieces.
    const std::vector<std::string> paths{
        write("a.gml", parcel("RA", "100", "", "", kSquare)),
        write("c.gml", parcel("RC", "100", "", "", "-40 0 -30 0 -30 10 -40 10 -40 0")),
        write("b.gml", parcel("RB", "100", "", "", "10 0 20 0 20 10 10 10 10 0"))};
    dialogs.yesNoAnswers.push_back(true);
    dialogs.nameAnswers.push_back("N");
    EXPECT_EQ(merge(paths), Outcome::Stopped);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{
                  std::string("Error. Las parcelas que se agrupan no forman una "
                              "sola pieza: quedan 2 partes separadas (RA y RB | RC).") +
                  kNothingDone + kAsCollection});
}

// One refused answer to the name prompt. An absent answer means the prompt was cancelled, which is
// not the same as an empty text, and the two end with different outcomes. An empty message means
// that no message at all is expected.
struct NameCase {
    const char* name;
    std::optional<std::string> answer;
    const char* message;
    Outcome outcome;

    // As a friend defined inside the struct it is found by GoogleTest through the argument's type,
    // and it prints the row's name if the test fails.
    friend void PrintTo(const NameCase& row, std::ostream* out) { *out << row.name; }
};

class RefusedName : public GmlMerge, public testing::WithParamInterface<NameCase> {};

// No file is read: the paths name nothing, so reading one would fail.
TEST_P(RefusedName, EndsWithItsMessageAndWritesNothing)
{
    dialogs.yesNoAnswers.push_back(true);
    dialogs.nameAnswers.push_back(GetParam().answer);
    EXPECT_EQ(merge({folder.file("missing1.gml"), folder.file("missing2.gml")}),
              GetParam().outcome);
    // Looks at the first character: an empty message turns into an empty list. Comparing with a
    // list that holds one empty string would demand a message box with no text.
    const std::vector<std::string> expected = *GetParam().message
                                                  ? std::vector<std::string>{GetParam().message}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(dialogs.messages, expected);
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

// Rows beyond the cancelled one stop with a message. The letter Ñ is refused with the same text as
// a blank, so both count as characters a reference cannot have.
INSTANTIATE_TEST_SUITE_P(
    GmlMerge, RefusedName,
    testing::Values(
        // Cancelling is the user's own answer: no second box to close.
        NameCase{"Cancelled", std::nullopt, "", Outcome::Cancelled},
        NameCase{"Empty", "", "Error. No ha rellenado ningún nombre/referencia", Outcome::Stopped},
        NameCase{"WithBlank", "Finca 1",
                 "Error. No puede haber espacios o caracteres especiales en la referencia.",
                 Outcome::Stopped},
        NameCase{"WithEnye", "Ñandu",
                 "Error. No puede haber espacios o caracteres especiales en la referencia.",
                 Outcome::Stopped}),
    [](const testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

TEST_F(GmlMerge, FirstFileWithoutParcelEndsWithoutWriting)
{
    // One parcel is built on the first file's, so an empty first file stops the grouping, whereas
    // an empty file further down the list is named and passed over. The ring in b.gml has just two
    // positions and would be refused too, yet the message is about the first file.
    const std::vector<std::string> paths{write("vacio.gml", test::collectionXml("")),
                                         write("b.gml", parcel("RB", "1", "", "", "1 2 3 4"))};
    dialogs.yesNoAnswers.push_back(true);
    dialogs.nameAnswers.push_back("N");
    EXPECT_EQ(merge(paths), Outcome::Stopped);
    EXPECT_EQ(
        dialogs.messages,
        std::vector<std::string>{"Error. El primer archivo GML de la columna de la derecha no "
                                 "contiene ninguna parcela. No se ha realizado ninguna acción."});
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

TEST_F(GmlMerge, AnAreaThatIsNotANumberEndsWithoutWriting)
{
    // An empty area stops with a message, while text that is not a number throws. "1.000,5", with
    // a thousands point and a decimal comma, counts as not a number.
    for (const char* area : {"", "12a", "1.000,5"}) {
        test::ScriptedDialogs fresh;
        fresh.yesNoAnswers.push_back(true);
        fresh.nameAnswers.push_back("N");
        // Both rings are too short to be united, so getting the area's message or exception also
        // shows that areas are read before the rings are checked.
        const std::vector<std::string> paths{write("a.gml", parcel("RA", "1", "", "", "1 2 3 4")),
                                             write("b.gml", parcel("RB", area, "", "", "1 2 3 4"))};
        if (*area == '\0') {
            // No area at all is said, naming the parcel: the sum would be short of it.
            EXPECT_EQ(agrupaGMLs(paths, kTemplate, settings, fresh), Outcome::Stopped);
            EXPECT_EQ(fresh.messages,
                      std::vector<std::string>{"Error. La parcela RB no indica su superficie "
                                               "(cp:areaValue), que la agrupación suma. No se ha "
                                               "realizado ninguna acción."});
        } else {
            EXPECT_THROW(agrupaGMLs(paths, kTemplate, settings, fresh), PlatformError)
                << "area '" << area << "'";
        }
        EXPECT_TRUE(fresh.fileDialogsShown.empty()) << "area '" << area << "'";
    }
}

// Escape on the question goes back to the lists: neither kind of grouping, no other question.
TEST_F(GmlMerge, EscapeOnTheQuestionCancels)
{
    // This queue takes an optional answer, and no value stands for Escape. Neither path exists, so
    // ending as Cancelled without an exception shows that no file was read.
    dialogs.yesNoCancelAnswers.push_back(std::nullopt);
    EXPECT_EQ(merge({folder.file("missing1.gml"), folder.file("missing2.gml")}),
              Outcome::Cancelled);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.namePromptsShown, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

TEST_F(GmlMerge, SaveCancelledWritesNothing)
{
    // The rings have only two positions, which a collection accepts because it copies members
    // without uniting them.
    const std::vector<std::string> paths{write("a.gml", parcel("RA", "1", "", "", "1 2 3 4")),
                                         write("b.gml", parcel("RB", "1", "", "", "1 2 3 4"))};
    // The save dialog is shown and then cancelled, so the outcome is Cancelled and not Stopped,
    // which is kept for refusals by the grouping itself.
    dialogs.yesNoAnswers.push_back(false);
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(merge(paths), Outcome::Cancelled);
    EXPECT_EQ(dialogs.fileDialogsShown, std::vector<FileDialog>{FileDialog::SaveGml});
}

// A grouping that ends part-way leaves nothing behind: the next one holds only its own files.
TEST_F(GmlMerge, NextGroupingStartsFromTheCleanTemplate)
{
    const std::string a = write("a.gml", parcel("RA", "1", "", "", "1 2 3 4 1 2"));
    const std::string b = write("b.gml", parcel("RB", "2", "", "", "5 6 7 8 5 6"));
    const std::string c = write("c.gml", parcel("RC", "3", "", "", "1 2 3 4 1 2"));
    // The first file is good and the second is missing, so each mode breaks off after it has
    // already taken in RA. The name is queued in both rounds, though only the one-parcel round
    // asks for it.
    for (const bool oneParcel : {false, true}) {
        test::ScriptedDialogs failing;
        failing.yesNoAnswers.push_back(oneParcel);
        failing.nameAnswers.push_back("N");
        EXPECT_THROW(agrupaGMLs({a, folder.file("missing.gml")}, kTemplate, settings, failing),
                     PlatformError);
        EXPECT_TRUE(failing.fileDialogsShown.empty());
    }
    // A second way to end early, at the save dialog, with RA and RB already grouped. This uses up
    // the two answers queued here, so those of asCollection go to the grouping that follows.
    dialogs.yesNoAnswers.push_back(false);
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(merge({a, b}), Outcome::Cancelled);

    asCollection("out.gml");
    EXPECT_EQ(merge({b, c}), Outcome::Done);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    // RB and RC alone: a member left over from the runs above would show as an extra one, with RA
    // in front.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(textOf(members[0], "base:localId"), "RB");
    EXPECT_EQ(textOf(members[1], "base:localId"), "RC");
}

// --- Files of the grouping list ----------------------------------------------------------

TEST_F(GmlMerge, FilesOfOneNameInTwoFoldersAreEachReadFromItsOwn)
{
    // The two files share the name a.gml and differ in their reference. The list gives F2 before
    // F1, so reading by bare name, or in folder order, would change the references checked below.
    std::filesystem::create_directory(folder.file("F1"));
    std::filesystem::create_directory(folder.file("F2"));
    write("F1/a.gml", parcel("F1A", "1", "", "", "1 2 3 4"));
    write("F2/a.gml", parcel("F2A", "1", "", "", "1 2 3 4"));
    asCollection("out.gml");
    EXPECT_EQ(merge({folder.file("F2/a.gml"), folder.file("F1/a.gml")}), Outcome::Done);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(textOf(members[0], "base:localId"), "F2A");
    EXPECT_EQ(textOf(members[1], "base:localId"), "F1A");
}

// --- Files written by Crear GML ----------------------------------------------------------

class GroupingOfWrittenFiles : public GmlMerge {
protected:
    // Writes a square parcel with Crear GML from the installed template.
    std::string crear(const std::string& ref, double x0, const std::string& out)
    {
        // Uses a template loaded for this call and dialogs of its own, so writing an input does
        // not touch the answers queued for the grouping. It returns the full path, ready for the
        // list of files to group.
        xml::Document plantilla;
        plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
        ParcelEntry entry = test::squareEntry(ref, x0);
        test::ScriptedDialogs writer;
        writer.fileAnswers.push_back(folder.file(out));
        EXPECT_EQ(creaGML(entry, plantilla, NumberSettings{}, writer), Outcome::Done);
        return folder.file(out);
    }

    static std::string multipleTemplate()
    {
        // The installed template as text, the form agrupaGMLs takes, where crear needs its own as
        // a loaded document.
        return test::readBytes(std::string(LINDERIA_DATA_DIR) + "/BASE_MULTIPLE.XML");
    }
};

TEST_F(GroupingOfWrittenFiles, CollectionValidatesAgainstTheSchema)
{
    // The squares are 10 m wide, so starting at 500000 and 500020 leaves a gap of 10 m. That is
    // fine for a collection and would be refused as one parcel.
    const std::vector<std::string> paths{crear("Finca1", 500000, "1.gml"),
                                         crear("Finca2", 500020, "2.gml")};
    asCollection("out.gml");
    EXPECT_EQ(agrupaGMLs(paths, multipleTemplate(), settings, dialogs), Outcome::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(savedMembers("out.gml").size(), 2u);
    // No text means the schema found nothing to object to. On failure the whole file is printed
    // next to the errors.
    EXPECT_EQ(test::schemaErrors(folder.file("out.gml")), "")
        << test::readBytes(folder.file("out.gml"));
}

TEST_F(GroupingOfWrittenFiles, OneParcelValidatesAgainstTheSchema)
{
    // Here the second square starts at 500010, where the first ends, so they share an edge. Two
    // areas of 100 give 200, and the centre of the box from 500000 to 500020 is 500010 4400005.
    const std::vector<std::string> paths{crear("Finca1", 500000, "1.gml"),
                                         crear("Finca2", 500010, "2.gml")};
    asOneParcel("Grupo", "out.gml");
    EXPECT_EQ(agrupaGMLs(paths, multipleTemplate(), settings, dialogs), Outcome::Done);
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "cp:areaValue"), "200");
    EXPECT_EQ(textOf(members[0], "gml:pos"), "500010 4400005");
    EXPECT_EQ(textOf(members[0], "localId"), "Grupo");
    EXPECT_EQ(
        textsOf(members[0], "gml:posList"),
        std::vector<std::string>{"500000 4400000 500010 4400000 500020 4400000 500020 4400010 "
                                 "500010 4400010 500000 4400010 500000 4400000"});
    EXPECT_EQ(test::schemaErrors(folder.file("out.gml")), "")
        << test::readBytes(folder.file("out.gml"));
}

// --- Files of other producers: the cadastre's downloads, GDAL --------------------------------

std::string withoutParcel(const std::string& name)
{
    // The notice carries the bare file name, although the grouping is given full paths.
    return "Aviso. El archivo «" + name +
           "» no contiene ninguna parcela catastral (cp:CadastralParcel): no se incluye en la "
           "agrupación.";
}

// Adds inputs in other producers' layouts to the Crear GML helpers, so one test can mix the
// sources.
class GroupingOfDownloads : public GroupingOfWrittenFiles {
protected:
    // A download of the cadastre's holding the parcels of the references, 20 m squares in a row.
    std::string download(const std::string& name, const std::vector<std::string>& references)
    {
        std::vector<test::WfsParcel> parcels;
        for (const std::string& ref : references) {
            // The square starts 20 m further east for each parcel made in the test, across calls
            // as well: the first at 500000, the second at 500020. Downloads made one after the
            // other therefore touch, which the one-parcel tests rely on.
            parcels.push_back(
                {ref, "1041.63", {{test::wfsSquare(500000 + 20 * next_, 4400000), {}}}});
            ++next_;
        }
        return write(name, test::wfsDownload(parcels));
    }

    // The saved file's members must be all its collection holds, and nothing of WFS may be left.
    void expectOnlyFeatureMembers(const std::string& out, std::size_t count)
    {
        // The namespace is sought in the raw text, because a declaration left on some element
        // would do no harm to the elements counted below and could go unnoticed.
        const std::string text = test::readBytes(folder.file(out));
        EXPECT_EQ(text.find("http://www.opengis.net/wfs/2.0"), std::string::npos) << text;
        xml::Document saved;
        saved.loadFile(folder.file(out));
        const auto children = buscaNodo("gml:FeatureCollection", saved).children();
        // Counts every child of the collection, whatever its name, while savedMembers picks out
        // the gml:featureMember ones. The two numbers agree only if nothing else was carried over.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(children.begin(), children.end())), count);
        EXPECT_EQ(test::schemaErrors(folder.file(out)), "") << text;
    }

    // How many parcels download() has placed in this test. It is not reset between calls, which
    // keeps squares from landing on top of each other.
    int next_ = 0;
};

TEST_F(GroupingOfDownloads, CollectionOfTwoDownloadsHoldsEveryParcelAndValidates)
{
    const std::string a = download("a.gml", {"9872023VH5797S"});
    // A parcel with a hole and a second surface, as a municipality's download holds some.
    test::WfsParcel holed{
        "9872025VH5797S",
        "771.5",
        {{test::wfsSquare(501000, 4400000), {test::wfsSquare(501005, 4400005, 5)}},
         {test::wfsSquare(501100, 4400000), {}}}};
    // Two parcels in one file, and the second has two surfaces, one with a hole. The result has
    // three members, with the hole kept as one interior ring and the declared 771.5 copied as it
    // is.
    const std::string b = write(
        "b.gml", test::wfsDownload(
                     {{"9872024VH5797S", "400", {{test::wfsSquare(500500, 4400000), {}}}}, holed}));
    asCollection("out.gml");
    EXPECT_EQ(agrupaGMLs({a, b}, multipleTemplate(), settings, dialogs), Outcome::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(textOf(members[0], "localId"), "9872023VH5797S");
    EXPECT_EQ(textOf(members[1], "localId"), "9872024VH5797S");
    EXPECT_EQ(idOf(members[2], "cp:CadastralParcel"), "ES.SDGC.CP.9872025VH5797S");
    EXPECT_EQ(all(members[2], "gml:interior").size(), 1u);
    EXPECT_EQ(textOf(members[2], "cp:areaValue"), "771.5");
    expectOnlyFeatureMembers("out.gml", 3);
}

// Our own file, a download and GDAL's gml:featureMembers go together, in list and file order.
TEST_F(GroupingOfDownloads, CollectionMixesOurFilesDownloadsAndListedFeatures)
{
    const std::string own = crear("Finca1", 400000, "own.gml");
    const std::string wfs = download("wfs.gml", {"9872023VH5797S"});
    // A single gml:featureMembers with two features, so three files give 1 + 1 + 2 = 4 members.
    const std::string listed =
        write("ogr.gml", test::ogrFeatureMembers(
                             {{"9872030VH5797S", "10", {{test::wfsSquare(502000, 4400000), {}}}},
                              {"9872031VH5797S", "20", {{test::wfsSquare(503000, 4400000), {}}}}}));
    asCollection("out.gml");
    EXPECT_EQ(agrupaGMLs({own, wfs, listed}, multipleTemplate(), settings, dialogs), Outcome::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(textOf(members[0], "localId"), "Finca1");
    EXPECT_EQ(textOf(members[1], "localId"), "9872023VH5797S");
    EXPECT_EQ(textOf(members[2], "cp:areaValue"), "10");
    EXPECT_EQ(textOf(members[3], "cp:areaValue"), "20");
    // The features of one gml:featureMembers each get a gml:featureMember of their own.
    for (const pugi::xml_node member : members)
        EXPECT_EQ(all(member, "cp:CadastralParcel").size(), 1u);
    expectOnlyFeatureMembers("out.gml", 4);
}

// A file that gives no parcel is named, in either mode, and the others are grouped.
TEST_F(GroupingOfDownloads, FilesWithoutParcelsAreNamedAndTheGroupingGoesOn)
{
    for (const bool oneParcel : {false, true}) {
        // A braced list is evaluated from left to right, so a.gml and b.gml get neighbouring
        // squares in both rounds: 500000 and 500020 in the first, 500040 and 500060 in the second.
        // The two files between them, polygons that are no parcels and an empty download, are
        // written in the same step and take no square.
        const std::vector<std::string> paths{
            download("a.gml", {"9872023VH5797S"}), write("recintos.gml", test::kOgrPolygons),
            write("vacio.gml", test::wfsDownload({})), download("b.gml", {"9872024VH5797S"})};
        test::ScriptedDialogs fresh;
        fresh.yesNoAnswers.push_back(oneParcel);
        // Queued in both rounds, though the collection never asks for a name.
        fresh.nameAnswers.push_back("Grupo");
        fresh.fileAnswers.push_back(folder.file("out.gml"));
        EXPECT_EQ(agrupaGMLs(paths, multipleTemplate(), settings, fresh), Outcome::Done);
        // One notice for each file without parcels, in list order, and the outcome is still Done.
        EXPECT_EQ(fresh.messages, (std::vector<std::string>{withoutParcel("recintos.gml"),
                                                            withoutParcel("vacio.gml")}))
            << (oneParcel ? "one parcel" : "collection");
        const std::vector<pugi::xml_node> members = savedMembers("out.gml");
        if (oneParcel) {
            ASSERT_EQ(members.size(), 1u);
            EXPECT_EQ(textOf(members[0], "localId"), "Grupo");
            // The two downloads' parcels touch: one united ring.
            EXPECT_EQ(all(members[0], "gml:posList").size(), 1u);
        } else {
            ASSERT_EQ(members.size(), 2u);
            EXPECT_EQ(textOf(members[1], "localId"), "9872024VH5797S");
        }
        EXPECT_EQ(test::schemaErrors(folder.file("out.gml")), "");
    }
}

TEST_F(GroupingOfDownloads, OneParcelOfTwoDownloadsValidates)
{
    // The parcels come from the cadastre with ids under ES.SDGC.CP, so the ES.LOCAL.CP.Grupo
    // expected below must come from the name given to the grouping.
    const std::vector<std::string> paths{download("a.gml", {"9872023VH5797S"}),
                                         download("b.gml", {"9872024VH5797S"})};
    asOneParcel("Grupo", "out.gml");
    EXPECT_EQ(agrupaGMLs(paths, multipleTemplate(), settings, dialogs), Outcome::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<pugi::xml_node> members = savedMembers("out.gml");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(textOf(members[0], "localId"), "Grupo");
    EXPECT_EQ(idOf(members[0], "cp:CadastralParcel"), "ES.LOCAL.CP.Grupo");
    expectOnlyFeatureMembers("out.gml", 1);
}

}  // namespace
}  // namespace linderia
