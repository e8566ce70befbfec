/*
 * Checks the searches by qualified name over node lists: the first match, the number of matches,
 * whether there are more than n, the only match, and the match at a position. The tests load small
 * documents, search from the top level or from a node's child list, and compare nodes, ids or
 * texts. Two rules matter to code that loops over positions: a child list keeps nodes that have
 * since moved away, and a position counts subtrees holding a match, not single matches. The last
 * two tests run such loops while moving the very nodes they search for.
 */
#include "gml/NodeSearch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gml/XmlDocument.h"

namespace linderia {
namespace {

using xml::Document;
using xml::Node;
using xml::NodeList;

Document loaded(std::string_view text)
{
    Document doc;
    doc.loadString(text);
    return doc;
}

// A parcel with two surfaces of two rings each; ids and texts tell the elements apart.
const char* kTwoSurfaces = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- parcela de prueba -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2"
    xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="P">
      <cp:geometry>
        <gml:MultiSurface>
          <gml:surfaceMember>
            <gml:Surface gml:id="S1">
              <gml:exterior><gml:posList>s1e</gml:posList></gml:exterior>
              <gml:interior><gml:posList>s1i</gml:posList></gml:interior>
            </gml:Surface>
          </gml:surfaceMember>
          <gml:surfaceMember>
            <gml:Surface gml:id="S2">
              <gml:exterior><gml:posList>s2e</gml:posList></gml:exterior>
              <gml:interior><gml:posList>s2i</gml:posList></gml:interior>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:referencePoint><gml:Point><gml:pos>interior</gml:pos></gml:Point></cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
  <gml:pos>posterior</gml:pos>
</gml:FeatureCollection>
)";

TEST(BuscaNodo, FindsTheFirstInFileOrderPastACommentBeforeTheRoot)
{
    const Document doc = loaded(kTwoSurfaces);
    // Item 0 is the XML declaration and item 1 the comment, so the searches below must pass two
    // nodes that are not elements before they reach the root.
    ASSERT_EQ(doc.topLevel().item(1).name(), "#comment");

    EXPECT_EQ(buscaNodo("gml:posList", doc.topLevel()).readValue(), "s1e");
    // The pos inside the member wins over the one directly under the collection. The latter is
    // nearer the root but later in the file, so the search goes down into each subtree before
    // moving on.
    EXPECT_EQ(buscaNodo("gml:pos", doc.topLevel()).readValue(), "interior");
    EXPECT_EQ(buscaNodo("gml:Surface", doc.topLevel()).readAttribute("gml:id"), "S1");
}

TEST(BuscaNodo, ComparesQualifiedNamesExactly)
{
    const Document doc = loaded(kTwoSurfaces);
    // Near misses: no prefix, other case, a trailing blank, a cut name. The two names with an
    // explicit length end in a zero byte (11 characters of "gml:Surface" plus one make 12), so a
    // comparison that stopped at the zero byte would wrongly match. The empty name matches nothing
    // either.
    for (const std::string& name :
         {std::string("Surface"), std::string("gml:surface"), std::string("GML:Surface"),
          std::string("gml:Surface "), std::string("gml:Surfac"), std::string("gml:Surface\0", 12),
          std::string("#comment\0", 9), std::string()})
        EXPECT_TRUE(buscaNodo(name, doc.topLevel()).isNone()) << "searching " << name;
}

TEST(CuentaOcurrencias, CountsNestedMatchesToo)
{
    const Document doc = loaded(kTwoSurfaces);
    // Two surfaces with two rings each give 4. The count for gml:pos stays at 2 because posList,
    // which merely begins with the same letters, is another name.
    EXPECT_EQ(CuentaOcurrencias("gml:posList", doc.topLevel()), 4);
    EXPECT_EQ(CuentaOcurrencias("gml:pos", doc.topLevel()), 2);
    EXPECT_EQ(CuentaOcurrencias("gml:Surface", doc.topLevel()), 2);
    EXPECT_EQ(CuentaOcurrencias("Surface", doc.topLevel()), 0);
    // A default-constructed list is valid input and behaves as an empty one.
    EXPECT_EQ(CuentaOcurrencias("gml:pos", NodeList()), 0);
    EXPECT_TRUE(buscaNodo("gml:pos", NodeList()).isNone());
}

TEST(OccursMoreThan, AnswersAsTheFullCountWould)
{
    const Document doc = loaded(kTwoSurfaces);
    for (const char* name : {"gml:posList", "gml:pos", "gml:Surface", "gml:featureMember", "x"}) {
        const int count = CuentaOcurrencias(name, doc.topLevel());
        // The names occur 4, 2, 2, 1 and 0 times, so n from -1 to 5 falls below, on and above each
        // count. With n = -1 the answer is true even for "x", which does not occur.
        for (int n = -1; n <= 5; ++n)
            EXPECT_EQ(occursMoreThan(name, doc.topLevel(), n), count > n) << name << " > " << n;
    }
}

TEST(OnlyOccurrence, GivesTheFirstPositionsNodeOnlyWhenItIsTheOne)
{
    const Document twoSurfaces = loaded(kTwoSurfaces);
    // Under b one match lies inside another, under c there is a single one, and the whole document
    // holds three. A search that stopped going down at a match would take b's outer <a> for the
    // only one.
    const Document nested = loaded("<r><b><a><a/></a></b><c><a/></c></r>");
    const Node surface = buscaNodo("gml:Surface", twoSurfaces.topLevel());
    const Node b = buscaNodo("b", nested.topLevel());
    const Node c = buscaNodo("c", nested.topLevel());
    // Starting lists at several depths, and an empty one, so that the same name is absent, single
    // or repeated depending on where the search begins.
    const NodeList lists[] = {twoSurfaces.topLevel(),
                              surface.childNodes(),
                              surface.childNodes().item(0).childNodes(),
                              nested.topLevel(),
                              b.childNodes(),
                              c.childNodes(),
                              NodeList()};
    for (const NodeList& list : lists) {
        for (const char* name :
             {"gml:posList", "gml:pos", "gml:Surface", "gml:exterior", "a", "b", "x"}) {
            // Both "none" and "several" come back as a node that isNone, and this flag is what
            // tells them apart.
            bool several = false;
            const Node only = onlyOccurrence(name, list, several);
            const int count = CuentaOcurrencias(name, list);
            EXPECT_EQ(several, count > 1) << name;
            if (count > 1)
                EXPECT_TRUE(only.isNone()) << name;
            else
                EXPECT_TRUE(only == buscaOcurrencia(name, list, 1)) << name;
            // Ties the node to the count, which rules out that both sides of the comparison above
            // are none while one match exists.
            EXPECT_EQ(only.isNone(), count != 1) << name;
        }
    }
}

// A search that walks a list without building it must still give the answers of a list built
// then: a node that later loses a child keeps it in its list, also after moving to another
// document and with no handle to the node held in between.
TEST(NodeSearch, ListsWalkedKeepTheChildrenTheirNodesLoseLater)
{
    Document doc = loaded("<r><a><x/><y/></a><b/></r>");
    // More than a check of the starting state: this count walks a's children, and from then on a's
    // list must keep x.
    ASSERT_EQ(CuentaOcurrencias("x", doc.topLevel()), 1);
    buscaNodo("b", doc.topLevel()).appendChild(buscaNodo("x", doc.topLevel()));
    EXPECT_EQ(CuentaOcurrencias("x", doc.topLevel()), 2);  // in a's list and in b's

    Document source = loaded("<r><m><p><x/><y/></p></m></r>");
    Document target = loaded("<t/>");
    // Walks p's children before the move, and no handle to p is kept. What was walked has to
    // survive the change of document without one.
    ASSERT_EQ(CuentaOcurrencias("x", source.topLevel()), 1);
    Node m = buscaNodo("m", source.topLevel());
    Node t = buscaNodo("t", target.topLevel());
    t.appendChild(m);
    t.appendChild(buscaNodo("x", m.childNodes()));
    EXPECT_EQ(CuentaOcurrencias("x", m.childNodes()), 1);  // p's list still holds x
    // x is met once through p's kept list and once as a real child of t.
    EXPECT_EQ(CuentaOcurrencias("x", target.topLevel()), 2);
}

// An element's list, once taken, does not gain the text that writeValue creates. hasChildNodes and
// readValue do see it, so an empty list does not prove that the element is empty.
TEST(NodeSearch, AListTakenBeforeAnElementGainsItsTextStaysEmpty)
{
    Document doc = loaded("<r><e/></r>");
    Node e = buscaNodo("e", doc.topLevel());
    const NodeList before = e.childNodes();
    e.writeValue("texto");
    EXPECT_EQ(before.count(), 0u);
    EXPECT_EQ(e.childNodes().count(), 0u);
    EXPECT_TRUE(e.hasChildNodes());
    EXPECT_EQ(e.readValue(), "texto");
}

// The list of two nodes A and B holding the childless matches A1, A2 and B1, B2.
const char* kTwoGroups = "<r><A><n id='A1'/><n id='A2'/></A><B><n id='B1'/><n id='B2'/></B></r>";

// One row of the table below.
struct Position {
    int posicion;
    const char* expected;  // the id of the node found, "" for none
};

// GoogleTest finds this function by the type of its argument and uses it to print the row when a
// test fails.
void PrintTo(const Position& p, std::ostream* out)
{
    *out << "posicion " << p.posicion;
}

class BuscaOcurrenciaCounting : public ::testing::TestWithParam<Position> {};

// Four nodes match, but positions do not number them in file order. The list holds A and B, and
// all of A counts once, so position 1 gives A1 and position 2 gives B1, not A2. From 3 on the
// answer stays B2, and below 1 there is none.
TEST_P(BuscaOcurrenciaCounting, CountsEachYieldingSubtreeOnce)
{
    const Document doc = loaded(kTwoGroups);
    const NodeList lista = doc.topLevel().item(0).childNodes();
    ASSERT_EQ(CuentaOcurrencias("n", lista), 4);

    const Node found = buscaOcurrencia("n", lista, GetParam().posicion);
    // "" can stand for no node because every id in the document has text.
    EXPECT_EQ(found.isNone() ? std::string() : *found.readAttribute("id"), GetParam().expected)
        << "at position " << GetParam().posicion;
}

INSTANTIATE_TEST_SUITE_P(NodeSearch, BuscaOcurrenciaCounting,
                         ::testing::Values(Position{-1, ""}, Position{0, ""}, Position{1, "A1"},
                                           Position{2, "B1"}, Position{3, "B2"}, Position{4, "B2"},
                                           Position{5, "B2"}),
                         [](const auto& row) {
                             // GoogleTest allows letters, digits and underscores in a test name,
                             // so -1 is written as "Minus1".
                             const int p = row.param.posicion;
                             return "Position" +
                                    (p < 0 ? "Minus" + std::to_string(-p) : std::to_string(p));
                         });

// Only p's subtree holds a match, so any position from 1 up ends at that one. The grouping loop
// below relies on this when it passes its member number to a search inside a single member.
TEST(BuscaOcurrencia, PositionPastASingleMatchGivesThatMatch)
{
    const Document doc = loaded("<m><p><x/><base:localId>R</base:localId></p><y/></m>");
    const NodeList lista = doc.topLevel().item(0).childNodes();
    for (int posicion : {1, 3, 40})
        EXPECT_EQ(buscaOcurrencia("base:localId", lista, posicion).readValue(), "R")
            << "at position " << posicion;
    // A name that is not there gives none even at position 1, so the fallback to the last match
    // needs a match to exist.
    EXPECT_TRUE(buscaOcurrencia("cp:areaValue", lista, 1).isNone());
}

// The collection keeps one child after the members leave, so its kept list is still searched.
const char* kThreeMembers = R"(<gml:FeatureCollection>
  <gml:boundedBy/>
  <gml:featureMember><cp:CadastralParcel><base:localId>R1</base:localId></cp:CadastralParcel></gml:featureMember>
  <gml:featureMember><cp:CadastralParcel><base:localId>R2</base:localId></cp:CadastralParcel></gml:featureMember>
  <gml:featureMember><cp:CadastralParcel><base:localId>R3</base:localId></cp:CadastralParcel></gml:featureMember>
</gml:FeatureCollection>)";

TEST(BuscaOcurrencia, MembersMovedAwayKeepTheirPlacesInTheFileTheyLeft)
{
    Document source = loaded(kThreeMembers);
    Document target = loaded("<gml:FeatureCollection><gml:featureMember/></gml:FeatureCollection>");
    Node collection = buscaNodo("gml:FeatureCollection", target.topLevel());

    const int n = CuentaOcurrencias("gml:featureMember", source.topLevel());
    ASSERT_EQ(n, 3);
    std::vector<std::string> moved;
    for (int j = 1; j <= n; ++j) {
        // Position j still means the j-th member of the file as it was loaded. At j = 2 the first
        // member has already left, but the source's kept list still holds it, so R2 is found. If
        // the list shrank, j = 2 would give R3.
        const Node member = buscaOcurrencia("gml:featureMember", source.topLevel(), j);
        // The member holds one localId, so j = 2 or 3 falls back to that one.
        moved.push_back(
            xml::toText(buscaOcurrencia("base:localId", member.childNodes(), j).readValue()));
        collection.appendChild(member);
    }

    EXPECT_EQ(moved, (std::vector<std::string>{"R1", "R2", "R3"}));
    EXPECT_EQ(CuentaOcurrencias("base:localId", source.topLevel()), 3);
    const Node first = buscaOcurrencia("gml:featureMember", source.topLevel(), 1);
    // The same node seen from both sides. It is second in the target because the target began with
    // an empty member of its own.
    EXPECT_EQ(first, buscaOcurrencia("gml:featureMember", collection.childNodes(), 2));
    EXPECT_EQ(buscaNodo("base:localId", first.childNodes()).readValue(), "R1");
    EXPECT_EQ(CuentaOcurrencias("base:localId", target.topLevel()), 3);
    // Saving follows the tree and not the kept lists, so members still found by searching the
    // source are not written with it.
    EXPECT_EQ(source.saveString().find("featureMember"), std::string::npos);
}

TEST(BuscaOcurrencia, MovingAParentsOwnChildrenToItsEndKeepsTheirPositions)
{
    Document doc = loaded(R"(<gml:featureMember><cp:CadastralParcel><gml:MultiSurface>
        <gml:surfaceMember><gml:Surface gml:id="a"/></gml:surfaceMember>
        <gml:surfaceMember><gml:Surface gml:id="b"/></gml:surfaceMember>
        <gml:surfaceMember><gml:Surface gml:id="c"/></gml:surfaceMember>
        </gml:MultiSurface></cp:CadastralParcel></gml:featureMember>)");
    const NodeList member = doc.topLevel().item(0).childNodes();

    const int m = CuentaOcurrencias("gml:surfaceMember", member);
    for (int k = 1; k <= m; ++k) {
        // Each surfaceMember subtree holds one Surface, so position k means the same surface in
        // both searches. Moving a to the end makes the tree b, c, a, yet k = 2 must still give b.
        // After three rounds the tree is back in the order a, b, c, with the ids 2, 3 and 4.
        buscaOcurrencia("gml:Surface", member, k).writeAttribute("gml:id", std::to_string(k + 1));
        buscaOcurrencia("gml:MultiSurface", member, 1)
            .appendChild(buscaOcurrencia("gml:surfaceMember", member, k));
    }

    const std::string saved = doc.saveString();
    const auto two = saved.find("gml:id=\"2\"");
    const auto three = saved.find("gml:id=\"3\"");
    const auto four = saved.find("gml:id=\"4\"");
    // Checking the last one is enough: find gives npos, the largest value, for a missing text, so
    // the two comparisons below would fail if either of the others were absent.
    ASSERT_NE(four, std::string::npos) << saved;
    EXPECT_LT(two, three) << saved;
    EXPECT_LT(three, four) << saved;
}

}  // namespace
}  // namespace linderia
