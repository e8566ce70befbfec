#include "gml/FeatureMembers.h"

#include <gtest/gtest.h>

#include "gml/XmlDocument.h"

namespace linderia {
namespace {

// The id attributes of the members' elements, in the order featureMembers lists them.
std::vector<std::string> memberIds(const std::string& text)
{
    xml::Document doc;
    doc.loadString(text);
    std::vector<std::string> ids;
    for (const FeatureMember& member : featureMembers(doc))
        ids.push_back(member.element.attribute("id").as_string("?"));
    return ids;
}

constexpr const char* kNamespaces =
    " xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:wfs=\"http://www.opengis.net/wfs/2.0\""
    " xmlns:g=\"http://www.opengis.net/gml/3.2\" xmlns:other=\"urn:other\"";

// Members are matched by namespace where the prefix is not gml, and by our own name as always.
TEST(FeatureMembers, AreFoundByNamespaceInDocumentOrder)
{
    EXPECT_EQ(
        memberIds(std::string("<c") + kNamespaces +
                  ">"
                  "<gml:featureMember id=\"1\"/>"
                  "<member xmlns=\"http://www.opengis.net/wfs/2.0\" id=\"2\"/>"
                  "<wfs:member id=\"3\"/>"
                  "<g:featureMember id=\"4\"/>"
                  "<gml:featureMembers><f id=\"5\"/><!--c--><f id=\"6\"/></gml:featureMembers>"
                  "<x><g:featureMembers><f id=\"7\"/></g:featureMembers></x>"
                  "<other:member id=\"no\"/><member id=\"no\"/><other:featureMember id=\"no\"/>"
                  "<gml:member id=\"no\"/>"
                  "</c>"),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    // A member inside another belongs to it, and a file of our own spelling without
    // declarations still lists its members.
    EXPECT_EQ(memberIds("<c><gml:featureMember id=\"1\"><gml:featureMember id=\"in\"/>"
                        "</gml:featureMember><gml:featureMember id=\"2\"/></c>"),
              (std::vector<std::string>{"1", "2"}));
}

// A listed feature is its own content, as a holder's children are its content.
TEST(FeatureMembers, ListedFeatureIsItsOwnContent)
{
    xml::Document doc;
    doc.loadString(
        std::string("<c") + kNamespaces +
        "><gml:featureMembers><cp:CadastralParcel xmlns:cp=\"urn:cp\" id=\"p\"/>"
        "</gml:featureMembers><gml:featureMember><cp:CadastralParcel xmlns:cp=\"urn:cp\"/>"
        "</gml:featureMember></c>");
    const std::vector<FeatureMember> members = featureMembers(doc);
    ASSERT_EQ(members.size(), 2u);
    for (const FeatureMember& member : members) {
        const pugi::xml_node parcel = member.content("urn:cp", "CadastralParcel");
        EXPECT_TRUE(parcel);
        EXPECT_EQ(parcel.parent().name(),
                  std::string("gml:") + (member.listed ? "featureMembers" : "featureMember"));
    }
    EXPECT_FALSE(members[0].content("urn:other", "CadastralParcel"));
}

// Each member lands as a gml:featureMember; the feature keeps the namespaces it needs there,
// and nothing of the WFS namespace comes with it.
TEST(FeatureMembers, LandInTheCollectionAsGmlFeatureMembers)
{
    xml::Document input;
    input.loadString(
        "<!--Parcela--><FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
        "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:cp=\"urn:cp\">"
        "<member><cp:P gml:id=\"a\"><Identifier xmlns=\"urn:base\"><localId>A</localId>"
        "</Identifier></cp:P></member>"
        "<gml:featureMembers><cp:P gml:id=\"b\"/><cp:P gml:id=\"c\"/></gml:featureMembers>"
        "<gml:featureMember><cp:P gml:id=\"d\"/></gml:featureMember></FeatureCollection>");
    xml::Document output;
    output.loadString("<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\"/>");
    const pugi::xml_node collection = buscaNodo("gml:FeatureCollection", output);
    for (const FeatureMember& member : featureMembers(input))
        appendFeatureMember(collection, member);

    EXPECT_EQ(output.namespaceError(), std::nullopt);
    xml::Document saved;
    saved.loadString(output.saveString());
    EXPECT_EQ(saved.saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n"
              "  <gml:featureMember>\n"
              "    <cp:P gml:id=\"a\" xmlns:cp=\"urn:cp\">\n"
              "      <Identifier xmlns=\"urn:base\">\n"
              "        <localId>A</localId>\n"
              "      </Identifier>\n"
              "    </cp:P>\n"
              "  </gml:featureMember>\n"
              "  <gml:featureMember>\n"
              "    <cp:P gml:id=\"b\" xmlns:cp=\"urn:cp\" />\n"
              "  </gml:featureMember>\n"
              "  <gml:featureMember>\n"
              "    <cp:P gml:id=\"c\" xmlns:cp=\"urn:cp\" />\n"
              "  </gml:featureMember>\n"
              "  <gml:featureMember xmlns:cp=\"urn:cp\">\n"
              "    <cp:P gml:id=\"d\" />\n"
              "  </gml:featureMember>\n"
              "</gml:FeatureCollection>\n");
}

}  // namespace
}  // namespace linderia
