
/*
 * Looks elements up by name with buscaNodo in a loaded document that holds several elements of the
 * same name. Each test parses the same parcel text and reads the answer back through its text or
 * its gml:id, which tells which of the candidates was found.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gml/XmlDocument.h"
#include "support/XmlValues.h"

namespace linderia {
namespace {

using xml::Document;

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
    ASSERT_EQ(doc.topLevel().at(1).type(), pugi::node_comment);

    // Four elements are called gml:posList and s1e belongs to the first. For gml:pos the one
    // nested inside the parcel must win over the later child of the root: a search level by level
    // would answer "posterior".
    EXPECT_EQ(test::readValue(buscaNodo("gml:posList", doc)), "s1e");
    EXPECT_EQ(test::readValue(buscaNodo("gml:pos", doc)), "interior");
    EXPECT_EQ(test::readAttribute(buscaNodo("gml:Surface", doc), "gml:id"), "S1");
}

TEST(BuscaNodo, ComparesQualifiedNamesExactly)
{
    const Document doc = loaded(kTwoSurfaces);
    // The explicit lengths 12 and 9 keep the final NUL in the string: "gml:Surface" has 11
    // characters, so a comparison that stopped at the NUL would find an element here. The empty
    // name must find nothing either.
    for (const std::string& name :
         {std::string("Surface"), std::string("gml:surface"), std::string("GML:Surface"),
          std::string("gml:Surface "), std::string("gml:Surfac"), std::string("gml:Surface\0", 12),
          std::string("#comment\0", 9), std::string()})
        EXPECT_FALSE(buscaNodo(name, doc)) << "searching " << name;
}

}  // namespace
}  // namespace linderia
