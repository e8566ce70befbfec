// The namespace rules a document must keep, and the grouping's refusal of an input that breaks
// them. The grouping once moved a member whose prefix was bound nowhere into its output and
// saved a file that no namespace-aware reader accepts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gml/GmlMerge.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia::xml {
namespace {

// Loads without the namespace check and then asks for it on the finished tree. nullopt means that
// no rule is broken, so a passing document and a named breach cannot be confused.
std::optional<std::string> errorOf(const std::string& text)
{
    Document doc;
    doc.loadString(text);
    return doc.namespaceError();
}

// The load that checks namespaces as it walks: the message it fails with, "" when it loads.
std::string checkedLoadError(const std::string& text)
{
    // Goes through a real file because the checked mode is an argument of loadFile, and errorOf
    // above loads from a string.
    const test::TempFolder folder("linderia-ns-");
    const std::string path = folder.write("caso.gml", text);
    try {
        Document doc;
        doc.loadFile(path, Document::Namespaces::Checked);
    } catch (const PlatformError& error) {
        // The opening holds the path of the temporary folder, so it is cut off to leave the text
        // that namespaceError gives. A message that starts otherwise comes back whole, and the
        // comparison in the test then shows it.
        const std::string message = error.what();
        const std::string opening = "El archivo «" + path + "» no es un XML válido: ";
        return message.starts_with(opening) ? message.substr(opening.size()) : message;
    }
    return "";
}

// One rule breach: a label for failure output, the document, and the exact message expected by
// both ways of checking.
struct Broken {
    const char* name;
    const char* text;
    const char* error;
};

// Runs each document through the check on a loaded tree and through the checking load. The two
// must find the same breach and word it alike, so a change to a message or a rule has to reach
// both.
TEST(NamespaceRules, EachBreachIsNamed)
{
    // Some cases turn on scope or on resolved names. A prefix declared on <a> is out of scope at
    // its sibling <p:b/>. With a and b both bound to "u", a:x and b:x are the same attribute
    // although their written names differ. xmlns="" is allowed, but xmlns:p="" is not.
    const std::vector<Broken> cases = {
        {"undeclared element prefix", "<r><cq:a/></r>",
         "el prefijo «cq» del elemento «cq:a» no está declarado"},
        {"undeclared attribute prefix", "<r xmlns:a=\"u\"><a:e b:x=\"1\"/></r>",
         "el prefijo «b» del atributo «b:x» no está declarado"},
        {"declared only in a sibling", "<r><a xmlns:p=\"u\"/><p:b/></r>",
         "el prefijo «p» del elemento «p:b» no está declarado"},
        {"two colons", "<r xmlns:a=\"u\"><a:b:c/></r>",
         "el nombre «a:b:c» no es válido con espacios de nombres"},
        {"empty local name", "<r xmlns:a=\"u\" a:=\"1\"/>",
         "el nombre «a:» no es válido con espacios de nombres"},
        {"declared prefix with a colon", "<r xmlns:a:b=\"u\"/>",
         "el nombre «xmlns:a:b» no es válido con espacios de nombres"},
        {"colon without a port", "<r xmlns=\"http://x:/a\"/>",
         "el espacio de nombres «http://x:/a» no es un URI"},
        {"instruction name with a colon", "<r><?a:b x?></r>",
         "el nombre «a:b» de una instrucción de proceso tiene «:»"},
        {"local name starting with a digit", "<r xmlns:a=\"u\" a:5x=\"1\"/>",
         "el nombre «a:5x» no es válido con espacios de nombres"},
        {"declared prefix starting with a digit", "<r xmlns:8link=\"u\"/>",
         "el nombre «xmlns:8link» no es válido con espacios de nombres"},
        {"prefix declared empty", "<r xmlns:p=\"\"/>", "el prefijo «p» se declara vacío"},
        {"namespace that is not a URI", "<r xmlns:g=\"=http://x/g\"/>",
         "el espacio de nombres «=http://x/g» no es un URI"},
        {"namespace with a blank", "<r xmlns=\"http://x/a b\"/>",
         "el espacio de nombres «http://x/a b» no es un URI"},
        {"two @ in the authority", "<r xmlns=\"http://a@b@c/base\"/>",
         "el espacio de nombres «http://a@b@c/base» no es un URI"},
        {"port that is not a number", "<r xmlns=\"http://x.eu:puerto/base\"/>",
         "el espacio de nombres «http://x.eu:puerto/base» no es un URI"},
        {"xmlns declared", "<r xmlns:xmlns=\"u\"/>", "el prefijo «xmlns» no se puede declarar"},
        {"xml bound elsewhere", "<r xmlns:xml=\"u\"/>", "el prefijo «xml» no se puede ligar a «u»"},
        {"same attribute twice through two prefixes",
         "<r xmlns:a=\"u\" xmlns:b=\"u\"><e a:x=\"1\" b:x=\"2\"/></r>",
         "el elemento «e» tiene dos atributos «x» del mismo espacio de nombres"},
    };
    for (const Broken& c : cases) {
        EXPECT_EQ(errorOf(c.text), std::optional<std::string>(c.error)) << "in case " << c.name;
        EXPECT_EQ(checkedLoadError(c.text), c.error) << "in case " << c.name;
    }
}

// libxml2 reads a URI whose port is above 2147483647 as no URI at all, and a document declaring
// one as breaking the namespace rules: such a document once loaded and saved without a word.
TEST(NamespaceRules, APortLibxml2CannotHoldIsNoUri)
{
    // Ports just past the limit and far past it, with a path, without a scheme, after an IPv6 host
    // and after a user. 4294967376 is 2^32 + 80, so a port computed in 32 bits would wrap round to
    // 80 and seem valid.
    for (const char* uri :
         {"http://w:2147483648/x", "http://w:88888888888888888/x", "//w:99999999999",
          "http://[::1]:2147483648/x", "http://u@w:4294967376"}) {
        const std::string text = std::string("<r xmlns:g=\"") + uri + "\"/>";
        const std::string error = std::string("el espacio de nombres «") + uri + "» no es un URI";
        EXPECT_EQ(errorOf(text), std::optional<std::string>(error)) << uri;
        EXPECT_EQ(checkedLoadError(text), error) << uri;
    }
    // The limit itself still passes, and the value counts rather than the number of digits:
    // 0000000000000000080 is port 80.
    for (const char* uri : {"http://w:2147483647/x", "http://w:0000000000000000080/x",
                            "http://[::1]:00002147483647"}) {
        EXPECT_EQ(errorOf(std::string("<r xmlns:g=\"") + uri + "\"/>"), std::nullopt) << uri;
    }
}

TEST(NamespaceRules, CheckedLoadNamesABreachOfXmlItselfFirst)
{
    // The undeclared cq comes first in the text, yet the character U+0001 further on is what gets
    // reported. The second load has the prefix breach alone and shows that it is then named.
    EXPECT_EQ(checkedLoadError("<r><cq:a/><b>&#1;</b></r>"),
              "contiene caracteres que XML no admite en el elemento «b»");
    EXPECT_EQ(checkedLoadError("<r><cq:a/></r>"),
              "el prefijo «cq» del elemento «cq:a» no está declarado");
}

TEST(NamespaceRules, WellFormedDocumentsPass)
{
    // Covers the xml prefix, which needs no declaration, gml:id beside a plain id, which has no
    // namespace and so is no duplicate, xmlns="" cancelling the default, and a prefix declared on
    // the very element that uses it.
    EXPECT_EQ(errorOf("<gml:r xmlns:gml=\"g\" xmlns=\"d\"><a xml:lang=\"es\"><gml:b gml:id=\"1\" "
                      "id=\"2\"/></a><c xmlns=\"\"/><p:d xmlns:p=\"q\"/></gml:r>"),
              std::nullopt);
    EXPECT_EQ(errorOf(R"(<?xml version="1.0"?><!-- c --><r/>)"), std::nullopt);
    // Accepted forms of URI: absolute, urn, a relative one with an escaped blank and a fragment,
    // one with user, IPv6 host, port and query, and one holding "&&" once its references are
    // resolved.
    EXPECT_EQ(errorOf("<r xmlns:a=\"http://www.opengis.net/gml/3.2\" xmlns:b=\"urn:x-inspire:cp\" "
                      "xmlns:c=\"../esquemas/cp%20v4#raiz\" xmlns:d=\"http://u@[::1]:8080/x?a=b\" "
                      "xmlns:e=\"http://x/a&amp;&amp;b\"/>"),
              std::nullopt);
    // p is used inside the element that declares it, and gml again after that element has closed,
    // so leaving <a> must not drop the bindings of the root.
    EXPECT_EQ(checkedLoadError("<gml:r xmlns:gml=\"g\"><a xmlns:p=\"q\"><p:b/></a><gml:c/>"
                               "</gml:r>"),
              "");
}

TEST(NamespaceRules, GroupingRefusesAnInputThatBreaksThemAndSavesNothing)
{
    const test::TempFolder folder("linderia-ns-");
    const std::string output = folder.file("salida.gml");
    // open declares gml and cp, which leaves cq:label as the single breach, two levels below the
    // member.
    const std::string members = "<gml:featureMember><cp:CadastralParcel><cq:label/>"
                                "</cp:CadastralParcel></gml:featureMember>";
    const std::string open = "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                             "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">";
    // The sound input is listed first, so the message must name the second file and not simply the
    // first one given.
    const std::string good = folder.write("bueno.gml", open + "</gml:FeatureCollection>");
    const std::string bad = folder.write("roto.gml", open + members + "</gml:FeatureCollection>");

    test::ScriptedDialogs dialogs;
    // Answers are queued beforehand because nobody is there to give them. The file answer is the
    // output path, so a grouping that went on to save would leave a file where the last check
    // looks.
    dialogs.yesNoAnswers.push_back(false);
    dialogs.fileAnswers.push_back(output);
    try {
        agrupaGMLs({good, bad}, std::string(open + "</gml:FeatureCollection>"), NumberSettings{},
                   dialogs);
        // Without this line a grouping that returned normally would skip the check of the message.
        ADD_FAILURE() << "the grouping took a member with an undeclared prefix";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "El archivo «" + bad +
                      "» no es un XML válido: el prefijo «cq» del elemento "
                      "«cq:label» no está declarado");
    }
    // Stands outside the try block so that it is checked whether or not the grouping threw.
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace linderia::xml
