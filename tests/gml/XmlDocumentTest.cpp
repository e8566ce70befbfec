/*
 * Exercises the XML layer over pugixml: loading, writing values, moving subtrees between
 * documents, sharing memory and saving. Most tests load a short text, act on its nodes and compare
 * node names or the saved text, so the declaration, the indent and the space before "/>" are part
 * of what is fixed here. Failures go through errorOf, which turns the exception into a message to
 * compare. Moved members are also saved and handed to xmllint, which judges their namespaces
 * independently of the code under test.
 */
#include "gml/XmlDocument.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif
#include <sys/stat.h>

#include "gml/XmlNodes.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"
#include "support/XmlValues.h"

namespace linderia::xml {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

// kMemberSource is joined from these four strings at program start. Objects of one source file are
// initialised in the order of their definition, so these have to stay above it.
const std::string kGml = "http://www.opengis.net/gml/3.2";
const std::string kCp = "http://inspire.ec.europa.eu/schemas/cp/4.0";
const std::string kBase = "http://inspire.ec.europa.eu/schemas/base/3.3";
const std::string kXlink = "http://www.w3.org/1999/xlink";

Document loaded(std::string_view text)
{
    Document doc;
    doc.loadString(text);
    return doc;
}

pugi::xml_node rootOf(const Document& doc)
{
    return doc.rootElement();
}

// pugixml gives a null node when no child has the name, and a child of a null node is null again,
// so calls can be nested without a check in between.
pugi::xml_node child(pugi::xml_node parent, const std::string& name)
{
    return parent.child(name.c_str());
}

std::vector<std::string> namesOf(const std::vector<pugi::xml_node>& nodes)
{
    std::vector<std::string> names;
    for (pugi::xml_node node : nodes)
        names.push_back(nameOf(node));
    return names;
}

// Lists the direct children in document order and does not go down into them.
std::vector<std::string> namesOf(pugi::xml_node parent)
{
    return namesOf(std::vector<pugi::xml_node>(parent.begin(), parent.end()));
}

// The message of the PlatformError that `action` throws, or a note that it threw none.
template <typename Action>
std::string errorOf(Action action)
{
    // An exception of another type passes through and fails the test, so the result is either the
    // text of a PlatformError or the fixed note. Tests that accept any wording compare against
    // that note.
    try {
        action();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "(no PlatformError)";
}

// ---- Loading -------------------------------------------------------------------------------

TEST(XmlLoad, TopLevelListHoldsEverythingAroundTheRootInFileOrder)
{
    const Document doc = loaded("<?xml version=\"1.0\"?>\n<!-- antes -->\n<?estilo a?>\n"
                                "<raiz/>\n<!-- después -->\n");
    // The XML declaration goes by the same name as a processing instruction, hence the first
    // entry. The line feeds between the nodes leave no entry.
    EXPECT_EQ(namesOf(doc.topLevel()),
              (std::vector<std::string>{"#processing-instruction", "#comment",
                                        "#processing-instruction", "raiz", "#comment"}));
}

TEST(XmlLoad, NodeKindsHaveNamesNoElementCanHave)
{
    // An XML name cannot contain "#", so these labels cannot be mistaken for the name of an
    // element.
    const Document doc = loaded("<r>texto<![CDATA[c]]><!--m--><?pi x?><cp:areaValue/></r>");
    EXPECT_EQ(namesOf(rootOf(doc)),
              (std::vector<std::string>{"#text", "#cdata-section", "#comment",
                                        "#processing-instruction", "cp:areaValue"}));
}

TEST(XmlLoad, DropsBlanksBetweenElementsButKeepsAnElementsOnlyText)
{
    // The blank in a and the line feed in b are the whole content of their elements and stay. In c
    // the blanks stand beside a comment, so they go and the comment is left alone. The indentation
    // inside r is dropped as well.
    const Document doc = loaded("<r>\n  <a> </a>\n  <b>\n</b>\n  <c> <!--x--> </c>\n  <d/>\n</r>");
    const pugi::xml_node root = rootOf(doc);
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(test::readValue(child(root, "a")), " ");
    EXPECT_EQ(test::readValue(child(root, "b")), "\n");
    EXPECT_EQ(namesOf(child(root, "c")), std::vector<std::string>{"#comment"});
    EXPECT_FALSE(child(root, "d").first_child());
}

TEST(XmlLoad, ExpandsOnlyPredefinedAndCharacterReferences)
{
    // Level 1 holds ten references to lol and each later level ten to the level before, so lol9
    // would grow to 10^9 copies of three letters, about 3 GB. The entity xxe names a file on disk.
    std::string laughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&lol" + (level == 1 ? std::string() : std::to_string(level - 1)) + ";";
        laughs += "\">";
    }
    laughs += "<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
              "<lolz><a>&lol9;</a><b>&xxe;</b><c>&lt;&amp;&#233;&#x41;</c></lolz>";

    const Document doc = loaded(laughs);
    const pugi::xml_node root = rootOf(doc);
    // References to declared entities stay as they were typed: nothing grows and the file is not
    // read. In c the predefined and the numeric references do become characters.
    EXPECT_EQ(test::readValue(child(root, "a")), "&lol9;");
    EXPECT_EQ(test::readValue(child(root, "b")), "&xxe;");
    EXPECT_EQ(test::readValue(child(root, "c")), "<&\u00e9A");
    // The entity declarations take more than 600 characters by themselves, so the limit would also
    // be passed if they were kept in the saved text.
    EXPECT_LT(doc.saveString().size(), 400u);
    EXPECT_EQ(doc.saveString().find("DOCTYPE"), std::string::npos);
}

TEST(XmlLoad, ParseErrorNamesTheFileAndPosition)
{
    TempFolder folder;
    const std::string path = folder.write("roto.gml", "<a>\n<b></a>");
    // The document begins with content, so the checks at the end show that a failed load empties
    // it and does not leave the earlier tree in place.
    Document doc = loaded("<previo/>");

    const std::string message = errorOf([&] { doc.loadFile(path); });
    // The second line is "<b></a>" and its sixth character is the name in the closing tag, right
    // after "</".
    EXPECT_EQ(message, "El archivo «" + path +
                           "» no es un XML válido: una etiqueta de cierre no corresponde a la que "
                           "se abrió (línea 2, columna 6)");
    EXPECT_FALSE(doc.isActive());
    EXPECT_EQ(errorOf([&] { doc.topLevel(); }), "No hay ningún documento XML cargado.");
}

// A reader that indexes lines sees the text as the file holds it, and names the file its own
// way; a text handed over without a copy is refused without its place, which the parse lost.
TEST(XmlLoad, OptionsNameTheSubjectAndShowTheTextBeforeTheParse)
{
    TempFolder folder;
    const std::string text = "<r a=\"&amp;\">x</r>";
    const std::string path = folder.write("mapa.gml", text);
    std::string seen;
    Document doc;
    // The callback receives a view, which does not own its characters; assigning it to a
    // std::string keeps a copy for the check after the load. The reference must still read "&amp;"
    // in that copy, while the parsed attribute gives "&".
    doc.loadFile(path, {Document::Namespaces::Unchecked, "El mapa «mapa.gml»",
                        [&seen](std::string_view before) { seen = before; }});
    EXPECT_EQ(seen, text);
    EXPECT_EQ(rootOf(doc).attribute("a").value(), std::string("&"));

    const std::string broken = folder.write("roto.gml", "<a>\n<b></a>");
    EXPECT_EQ(errorOf([&] {
                  doc.loadFile(broken, {Document::Namespaces::Unchecked, "El mapa «m»", {}});
              }),
              "El mapa «m» no es un XML válido: una etiqueta de cierre no corresponde a la que se "
              "abrió (línea 2, columna 6)");
    EXPECT_EQ(errorOf([&] { doc.takeString("<a>\n<b></a>", "El mapa «m»"); }),
              "El mapa «m» no es un XML válido: una etiqueta de cierre no corresponde a la que se "
              "abrió");
    EXPECT_FALSE(doc.isActive());
}

struct BrokenText {
    const char* name;
    std::string text;
    const char* reason;  // what follows "no es un XML válido: ", the place included
};

// Without this function GoogleTest would print the bytes of the row, as it knows no other way to
// show the struct.
void PrintTo(const BrokenText& c, std::ostream* out)
{
    *out << c.name;
}

// Each refusal of the parser in Spanish, with the line and column a text editor shows for it:
// the load parses in place, so the place is worked out on the text as the file holds it.
class XmlParseRefusal : public ::testing::TestWithParam<BrokenText> {};

TEST_P(XmlParseRefusal, IsWordedWithItsLineAndColumn)
{
    // The same text goes in through a file and as a string. The reason and the place must agree,
    // and just the subject at the front differs.
    const BrokenText& c = GetParam();
    TempFolder folder;
    const std::string path = folder.write("roto.gml", c.text);
    Document doc;
    const std::string message = errorOf([&] { doc.loadFile(path); });
    EXPECT_EQ(message, "El archivo «" + path + "» no es un XML válido: " + c.reason);
    EXPECT_EQ(errorOf([&] { doc.loadString(c.text); }),
              std::string("El texto no es un XML válido: ") + c.reason);
}

const std::string kOpening =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gml:FeatureCollection "
    "xmlns:gml=\"http://www.opengis.net/gml/3.2\"\n    gml:id=\"c\">\n  <gml:featureMember>\n";

// For a cut text the place is its last character: six blanks and "<cp:are" make column 13, and the
// line feed after the 22 characters of the closing tag is column 23. With accents, "<año>ñu</" has
// 9 characters but 11 bytes, so the faulty name is at column 10 and not 12. The Latin-1 row gives
// 10 too, after "<r>", four letters and "</". A text without an element has no place to show.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, XmlParseRefusal,
    ::testing::Values(
        // A GML cut in half, as a download broken off leaves it.
        BrokenText{"CutInHalf",
                   kOpening + "    <cp:CadastralParcel gml:id=\"ES.SDGC.CP.1\">\n      <cp:are",
                   "el texto se acaba antes de cerrar sus elementos: parece cortado (línea 6, "
                   "columna 13)"},
        BrokenText{"CutAfterAnElement", kOpening + "  </gml:featureMember>\n",
                   "el texto se acaba antes de cerrar sus elementos: parece cortado (línea 5, "
                   "columna 23)"},
        BrokenText{"StartTag",
                   kOpening + "  <gml:pos / >1 2</gml:pos>\n</gml:featureMember>"
                              "</gml:FeatureCollection>",
                   "una etiqueta de apertura está mal escrita (línea 5, columna 13)"},
        BrokenText{"Attribute", "<a>\n  <b x=1/>\n</a>",
                   "un atributo está mal escrito (¿faltan comillas?) (línea 2, columna 8)"},
        BrokenText{"Comment", "<a>\n<!-- sin cerrar </a>\n<b/>",
                   "hay un comentario mal cerrado (línea 2, columna 5)"},
        BrokenText{"UnknownTag", "<a>\n<1b/></a>",
                   "hay una etiqueta que no se reconoce (línea 2, columna 2)"},
        // Columns count characters, a line may end in a carriage return and a line feed, and
        // the byte order mark is no character.
        BrokenText{"AccentsBefore", "\xEF\xBB\xBF<a>\r\n<año>ñu</anyo></a>",
                   "una etiqueta de cierre no corresponde a la que se abrió (línea 2, columna 10)"},
        // A Latin-1 file is parsed from its conversion to UTF-8.
        BrokenText{"Latin1",
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xf1\xf1\xf1\xf1</x></r>",
                   "una etiqueta de cierre no corresponde a la que se abrió (línea 2, columna 10)"},
        BrokenText{"NoElement", "<!-- nada -->\n", "no contiene ningún elemento"}),
    [](const auto& row) { return std::string(row.param.name); });

struct BadFile {
    const char* name;
    const char* content;  // nullptr: no file at all; "/": a folder of that name
    const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

class XmlLoadFailure : public ::testing::TestWithParam<BadFile> {};

TEST_P(XmlLoadFailure, NamesTheFileAndLeavesTheDocumentEmpty)
{
    const BadFile& bad = GetParam();
    TempFolder folder;
    // This gives a path without making anything there, which the row for the missing file counts
    // on.
    const std::string path = folder.file("entrada.gml");
    // The three kinds of content part here: "/" makes a folder where a file is expected, a null
    // pointer makes nothing, and an empty string still writes a file, of zero bytes.
    if (bad.content && std::string(bad.content) == "/")
        fs::create_directory(path);
    else if (bad.content)
        folder.write("entrada.gml", bad.content);
    Document doc = loaded("<previo/>");

    const std::string message = errorOf([&] { doc.loadFile(path); });
    EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
    // The reason may stand anywhere in the message, so the rows need not repeat the words around
    // it.
    EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
    EXPECT_FALSE(doc.isActive());
}

// An empty file and a lone comment count as invalid XML, since a document needs a root element.
// Two roots are refused with a reason of their own.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, XmlLoadFailure,
    ::testing::Values(BadFile{"Missing", nullptr, "el archivo o la carpeta no existe"},
                      BadFile{"Folder", "/", "es una carpeta"},
                      BadFile{"Empty", "", "no es un XML válido"},
                      BadFile{"OnlyComment", "<!-- nada -->", "no es un XML válido"},
                      BadFile{"TwoRoots", "<a/><b/>", "más de un elemento raíz"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XmlLoad, Latin1FileIsReadAndSavedAsUtf8)
{
    TempFolder folder;
    // The byte f1 is ñ in Latin-1. The letter after it is written as \x61 because a plain "a"
    // would be read as one more digit of the escape.
    const std::string path = folder.write(
        "latin1.gml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Pe\xf1\x61</r>");
    Document doc;
    doc.loadFile(path);

    EXPECT_EQ(test::readValue(rootOf(doc)), "Pe\u00f1a");
    // The declaration has to change together with the bytes: under the old encoding name, a reader
    // would take the two UTF-8 bytes of ñ for two characters.
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>Pe\u00f1a</r>\n");
}

// ---- Values and attributes -----------------------------------------------------------------

struct WriteCase {
    const char* name;
    const char* before;
    const char* after;  // nullptr: the write fails and changes nothing
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class WriteValue : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteValue, ReplacesTheOnlyTextOrRefuses)
{
    const WriteCase& c = GetParam();
    Document doc = loaded(std::string("<r>") + c.before + "</r>");
    const pugi::xml_node element = child(rootOf(doc), "cp:areaValue");
    // Kept from before the write, to show that a refusal leaves the document as it was.
    const std::string saved = doc.saveString();

    if (!c.after) {
        EXPECT_EQ(errorOf([&] { writeValue(element, "150"); }),
                  "El elemento «cp:areaValue» no contiene un único texto.");
        EXPECT_EQ(doc.saveString(), saved);
        return;
    }
    writeValue(element, "150");
    EXPECT_EQ(test::readValue(element), "150");
    EXPECT_NE(doc.saveString().find(c.after), std::string::npos) << doc.saveString();
}

// An empty element gets its first text and keeps its attribute, and a CDATA section stays one with
// the new value inside. A child element or a comment is enough for a refusal, even with no text
// beside it. The expected fragments stop at "</" because the test looks for them within the whole
// saved text.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, WriteValue,
    ::testing::Values(WriteCase{"Empty", "<cp:areaValue uom=\"m2\"/>",
                                "<cp:areaValue uom=\"m2\">150</"},
                      WriteCase{"Text", "<cp:areaValue>99</cp:areaValue>", "<cp:areaValue>150</"},
                      WriteCase{"Cdata", "<cp:areaValue><![CDATA[99]]></cp:areaValue>",
                                "<cp:areaValue><![CDATA[150]]></"},
                      WriteCase{"ChildElement", "<cp:areaValue><b/></cp:areaValue>", nullptr},
                      WriteCase{"Comment", "<cp:areaValue><!--c--></cp:areaValue>", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XmlValues, WrittenMarkupIsEscapedAndReadsBack)
{
    // Saving and loading again is what proves the escaping: the value that comes back must be
    // equal, whichever form the quotes take in the file.
    Document doc = loaded("<r><a/></r>");
    writeValue(child(rootOf(doc), "a"), "x<y & \"z\"");
    writeAttribute(child(rootOf(doc), "a"), "gml:id", "a<b&\"c\"");

    const Document again = loaded(doc.saveString());
    EXPECT_EQ(test::readValue(child(rootOf(again), "a")), "x<y & \"z\"");
    EXPECT_EQ(test::readAttribute(child(rootOf(again), "a"), "gml:id"), "a<b&\"c\"");
}

TEST(XmlValues, AttributesAreMatchedByExactQualifiedName)
{
    Document doc = loaded("<gml:Surface gml:id=\"S1\" vacio=\"\"/>");
    const pugi::xml_node surface = rootOf(doc);
    EXPECT_EQ(test::readAttribute(surface, "gml:id"), "S1");
    // A name without its prefix does not match, and a missing attribute gives nullopt, which has
    // to stay apart from the empty string of an attribute that is present but empty.
    EXPECT_EQ(test::readAttribute(surface, "id"), std::nullopt);
    EXPECT_EQ(test::readAttribute(surface, "srsName"), std::nullopt);
    EXPECT_EQ(test::readAttribute(surface, "vacio"), "");

    // Writing an existing attribute changes its value in place, and a new one goes after the last,
    // as the order in the saved text shows.
    writeAttribute(surface, "gml:id", "S2");
    writeAttribute(surface, "srsName", "http://www.opengis.net/def/crs/EPSG/0/25830");
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<gml:Surface gml:id=\"S2\" vacio=\"\" "
                                "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\" />\n");
}

TEST(XmlValues, EmptyNodeFailsAndNonElementsRefuseAttributesAndElements)
{
    Document doc = loaded("<r>t</r>");
    const pugi::xml_node text = rootOf(doc).first_child();
    // A null node and a node of the wrong kind give different messages; the second names the kind
    // of node.
    EXPECT_EQ(errorOf([] { writeValue(pugi::xml_node(), "1"); }), "El nodo XML no existe.");
    EXPECT_EQ(errorOf([] { writeAttribute(pugi::xml_node(), "a", "1"); }),
              "El nodo XML no existe.");
    EXPECT_EQ(errorOf([&] { writeAttribute(text, "a", "1"); }),
              "El nodo «#text» no admite atributos.");
    EXPECT_EQ(errorOf([&] { appendElement(text, "b"); }), "El nodo «#text» no admite elementos.");
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>t</r>\n");
}

// ---- Moves ---------------------------------------------------------------------------------

TEST(XmlMoves, MoveAcrossDocumentsTakesTheSubtreeAlong)
{
    Document source = loaded("<r><m><p><ref>R1</ref><v>1</v></p></m><m2/></r>");
    Document target = loaded("<t><ya/></t>");

    // The two documents have separate memory here, so the subtree is copied and the original
    // removed. From now on the returned node stands for the member; a handle taken in the source
    // before the move would not.
    const pugi::xml_node member = appendMoved(rootOf(target), child(rootOf(source), "m"));

    // The sibling m2 stays behind, and no gap or blank is left where m was.
    EXPECT_EQ(source.saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <m2 />\n</r>\n");
    writeValue(child(child(member, "p"), "ref"), "R2");
    source.loadString("<nuevo/>");  // the moved member no longer depends on the source
    EXPECT_EQ(target.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <ya />\n"
                                   "  <m>\n    <p>\n      <ref>R2</ref>\n"
                                   "      <v>1</v>\n    </p>\n  </m>\n</t>\n");

    appendMoved(rootOf(source), member);  // and it can travel on
    EXPECT_EQ(target.saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <ya />\n</t>\n");
    // The source was reloaded with an empty root in between, so the member that came back is its
    // single child.
    EXPECT_EQ(namesOf(rootOf(source)), std::vector<std::string>{"m"});
}

TEST(XmlMoves, RefusesMovesThatWouldBreakTheTree)
{
    Document doc = loaded("<?xml version=\"1.0\"?><r><a><b>t</b></a></r>");
    const pugi::xml_node root = rootOf(doc);
    const pugi::xml_node a = child(root, "a");
    const pugi::xml_node b = child(a, "b");
    const pugi::xml_node text = b.first_child();
    const std::string before = doc.saveString();

    // In order: a parent into its child, a node into itself, the root under its own descendant, an
    // element under a text, the XML declaration into an element, and a null node. The wording is
    // left open; what counts is that each attempt throws a PlatformError.
    EXPECT_NE(errorOf([&] { appendMoved(b, a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { appendMoved(a, a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { appendMoved(b, root); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { appendMoved(text, a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { appendMoved(a, doc.topLevel().at(0)); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { appendMoved(a, pugi::xml_node()); }), "(no PlatformError)");
    // Compared after the six attempts together, so a refusal that had already detached its node
    // would show up here.
    EXPECT_EQ(doc.saveString(), before);
}

// ---- Namespaces of moved nodes -------------------------------------------------------------

// Runs xmllint and gives what it printed, or nullopt when it cannot be run.
std::optional<std::string> xmllint(const std::string& arguments, int* status)
{
#if defined(_WIN32)
    // Debian's xmllint is a Linux program; under wine it cannot be run.
    (void)arguments;
    (void)status;
    return std::nullopt;
#else
    // The error output is joined to the normal one, so complaints end up in the returned text. The
    // shell splits the arguments, which is why callers put quotes around paths and expressions.
    const std::string command = "xmllint " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[512];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    // pclose gives a wait status and not the exit code. A command ended by a signal has no exit
    // code and is reported as -1.
    const int result = ::pclose(pipe);
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    // popen succeeds as soon as the shell starts. A program that is not installed shows up as exit
    // code 127 from that shell, and is reported like a failed popen.
    if (*status == 127)
        return std::nullopt;
    return output;
#endif
}

std::string namespaceOf(const std::string& path, const std::string& xpath)
{
    // The expression goes between double quotes and the path between single ones, so expressions
    // may use single quotes, as in local-name()='posList', but no double ones.
    int status = 0;
    const auto output =
        xmllint("--xpath \"string(namespace-uri(" + xpath + "))\" '" + path + "'", &status);
    if (!output || status != 0)
        return "(xmllint failed)";
    // A line feed printed after the result is no part of the URI. A node in no namespace leaves an
    // empty string, which differs from the note for a failed run.
    std::string uri = *output;
    if (!uri.empty() && uri.back() == '\n')
        uri.pop_back();
    return uri;
}

// DEFAULT marks the place for an optional default namespace, so this is not XML until a test
// replaces the word. The prefixes are declared at the root and used inside the member, which
// therefore depends on bindings it does not carry. Identifier declares its own default and
// sinPrefijo takes whatever default is in force, so the two tell a local declaration from an
// inherited one.
const std::string kMemberSource =
    "<gml:FeatureCollection xmlns:gml=\"" + kGml + "\" xmlns:cp=\"" + kCp + "\" xmlns:base=\"" +
    kBase + "\" xmlns:xlink=\"" + kXlink +
    "\"DEFAULT>"
    "<gml:featureMember><cp:CadastralParcel gml:id=\"ES.LOCAL.CP.R1\">"
    "<cp:areaValue uom=\"m2\">100</cp:areaValue>"
    "<cp:geometry><gml:MultiSurface gml:id=\"MS\"><gml:surfaceMember>"
    "<gml:Surface gml:id=\"S\"><gml:posList>1 2 3 4 1 2</gml:posList></gml:Surface>"
    "</gml:surfaceMember></gml:MultiSurface></cp:geometry>"
    "<cp:inspireId><Identifier xmlns=\"" +
    kBase +
    "\"><localId>R1</localId>"
    "<namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>"
    "<cp:basicPropertyUnit xlink:href=\"#u\"/><base:nota/><sinPrefijo/>"
    "</cp:CadastralParcel></gml:featureMember></gml:FeatureCollection>";

struct LandingCase {
    const char* name;
    const char* sourceDefault;  // the source root's default namespace, "" for none
    std::string destination;
    std::map<std::string, std::string> declared;  // expected on the moved member
};

void PrintTo(const LandingCase& c, std::ostream* out)
{
    *out << c.name;
}

class MovedNamespaces : public ::testing::TestWithParam<LandingCase> {};

TEST_P(MovedNamespaces, MovedMemberLandsNamespaceWellFormed)
{
    const LandingCase& c = GetParam();
    std::string sourceText = kMemberSource;
    const std::string defaultDeclaration =
        *c.sourceDefault ? std::string(" xmlns=\"") + c.sourceDefault + "\"" : std::string();
    // The 7 is the length of the word DEFAULT. It is replaced by a whole declaration with its
    // leading blank, or by nothing.
    sourceText.replace(sourceText.find("DEFAULT"), 7, defaultDeclaration);
    Document source = loaded(sourceText);
    Document target = loaded(c.destination);
    const pugi::xml_node member =
        appendMoved(rootOf(target), child(rootOf(source), "gml:featureMember"));

    std::map<std::string, std::string> declared;
    // An attribute xmlns="" is present with an empty value and enters the map, while a missing one
    // does not. The difference matters, because the empty one cancels a default of the
    // destination.
    for (const char* name : {"xmlns", "xmlns:gml", "xmlns:cp", "xmlns:base", "xmlns:xlink"}) {
        if (auto uri = test::readAttribute(member, name))
            declared[name] = *uri;
    }
    EXPECT_EQ(declared, c.declared);

    TempFolder folder;
    const std::string path = folder.file("agrupado.gml");
    target.saveFile(path);
    int status = 0;
    const auto lint = xmllint("--noout '" + path + "'", &status);
    // The declarations have been compared by now, so without xmllint just the outside opinion on
    // the saved file is lost.
    if (!lint)
        GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(status, 0) << *lint;
    // A zero status is not enough: anything printed, such as a warning about a prefix, fails the
    // test too, and the file is shown with it.
    EXPECT_EQ(*lint, "") << readBytes(path);

    EXPECT_EQ(namespaceOf(path, "//*[local-name()='posList']"), kGml);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='areaValue']"), kCp);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='localId']"), kBase);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='nota']"), kBase);
    // The element without a prefix must keep the default it had in the source, or none, whatever
    // default the new root declares.
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='sinPrefijo']"), c.sourceDefault);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='Surface']/@*[local-name()='id']"), kGml);
    EXPECT_EQ(namespaceOf(path, "//@*[local-name()='href']"), kXlink);
}

// The member carries a declaration exactly where the binding at the destination differs from that
// of the source. In DeclaresSomeWithOtherUris cp is equal and is left out, gml has another URI and
// is declared again, and base and xlink are absent and are added. There xmlns="" undoes urn:otro,
// because sinPrefijo had no namespace before. When both roots agree on everything, as in
// DeclaresTheSame, nothing is added.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, MovedNamespaces,
    ::testing::Values(
        LandingCase{"DeclaresNone",
                    "",
                    "<raiz/>",
                    {{"xmlns:gml", kGml},
                     {"xmlns:cp", kCp},
                     {"xmlns:base", kBase},
                     {"xmlns:xlink", kXlink}}},
        LandingCase{"DeclaresTheSame",
                    "",
                    "<gml:FeatureCollection xmlns:gml=\"" + kGml + "\" xmlns:cp=\"" + kCp +
                        "\" xmlns:base=\"" + kBase + "\" xmlns:xlink=\"" + kXlink + "\"/>",
                    {}},
        LandingCase{
            "DeclaresSomeWithOtherUris",
            "",
            "<gml:FeatureCollection xmlns=\"urn:otro\" "
            "xmlns:gml=\"http://www.opengis.net/gml\" xmlns:cp=\"" +
                kCp + "\"/>",
            {{"xmlns", ""}, {"xmlns:gml", kGml}, {"xmlns:base", kBase}, {"xmlns:xlink", kXlink}}},
        LandingCase{"OnlyTheDefaultDiffers",
                    "urn:fuente",
                    "<gml:FeatureCollection xmlns:gml=\"" + kGml + "\" xmlns:cp=\"" + kCp +
                        "\" xmlns:base=\"" + kBase + "\" xmlns:xlink=\"" + kXlink + "\"/>",
                    {{"xmlns", "urn:fuente"}}},
        LandingCase{"SourceDefaultCarried",
                    "urn:fuente",
                    "<raiz xmlns=\"urn:otro\"/>",
                    {{"xmlns", "urn:fuente"},
                     {"xmlns:gml", kGml},
                     {"xmlns:cp", kCp},
                     {"xmlns:base", kBase},
                     {"xmlns:xlink", kXlink}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XmlNamespaces, MoveWithinADocumentRedeclaresWhereTheBindingDiffers)
{
    Document doc = loaded("<r xmlns:gml=\"" + kGml +
                          "\"><gml:pos>1 2</gml:pos>"
                          "<viejo xmlns:gml=\"http://www.opengis.net/gml\"/><igual/></r>");
    const pugi::xml_node root = rootOf(doc);
    const pugi::xml_node pos = child(root, "gml:pos");

    appendMoved(child(root, "viejo"), pos);
    // Inside viejo the prefix gml means another URI, so the node must now bring the declaration it
    // used to inherit from the root. The handle is still good after the move, as the node stayed
    // in its document.
    EXPECT_EQ(test::readAttribute(pos, "xmlns:gml"), kGml);

    // Here igual sees the same gml as p did, so a move between them must not add a redundant
    // declaration.
    Document other = loaded("<r xmlns:gml=\"" + kGml + "\"><igual/><p><gml:pos/></p></r>");
    const pugi::xml_node second = child(child(rootOf(other), "p"), "gml:pos");
    appendMoved(child(rootOf(other), "igual"), second);
    EXPECT_EQ(test::readAttribute(second, "xmlns:gml"), std::nullopt);
}

// ---- Shared memory -------------------------------------------------------------------------

// A grouping's moves between a source and a target document, written down as every answer
// they give: run with the two documents apart and again in one memory, the answers must match.
std::vector<std::string> groupingTranscript(bool share, bool targetLarger)
{
    // The long comment makes the target the larger document. Sharing moves the content of the
    // smaller one, so this choice decides which of the two moves, and the test runs both ways.
    const std::string padding = targetLarger ? "<!--" + std::string(400, 'x') + "-->" : "";
    // The prefix x of x:suelto is declared nowhere, although the text loads. The prefixes gml and
    // cp are declared, but cp is missing from the target, so the moved member also needs a
    // declaration there.
    Document source = loaded("<?xml version=\"1.0\"?><!--fuente--><r xmlns:gml=\"" + kGml +
                             "\" xmlns:cp=\"" + kCp +
                             "\"><gml:featureMember><cp:p gml:id=\"a\"><cp:v>1</cp:v></cp:p>"
                             "</gml:featureMember><gml:featureMember><cp:p gml:id=\"b\"/>"
                             "</gml:featureMember><x:suelto/></r>");
    Document target = loaded(padding + "<t xmlns:gml=\"" + kGml + "\"><gml:boundedBy/></t>");
    if (share)
        target.shareMemory(source);

    std::vector<std::string> answers;
    const auto note = [&](const std::string& what) { answers.push_back(what); };
    // Notes the saved text, the namespace complaint ("-" for none) and the number of top-level
    // nodes of each document. The counts would differ if the nodes of one showed up in the other
    // once they share memory.
    const auto noteBoth = [&] {
        note(source.saveString());
        note(target.saveString());
        note(source.namespaceError().value_or("-"));
        note(target.namespaceError().value_or("-"));
        note(std::to_string(source.topLevel().size()) + " " +
             std::to_string(target.topLevel().size()));
    };
    noteBoth();
    // Apart, the member is copied: only the node where it landed stands for it.
    const pugi::xml_node member =
        appendMoved(rootOf(target), child(rootOf(source), "gml:featureMember"));
    writeValue(child(child(member, "cp:p"), "cp:v"), "2");
    noteBoth();
    note(namesOf(rootOf(target)).back());

    // The search finds the first member of that name, which is the one that came over, and it
    // returns with the new value 2. The source is saved before the target, and the test relies on
    // that order when it reads the last two answers.
    appendMoved(rootOf(source), child(rootOf(target), "gml:featureMember"));  // and back
    note(source.saveString());
    note(target.saveString());
    return answers;
}

TEST(XmlSharedMemory, DocumentsInOneMemoryAnswerAsApart)
{
    for (const bool targetLarger : {false, true}) {
        SCOPED_TRACE(targetLarger ? "the source moves" : "the target moves");
        const std::vector<std::string> apart = groupingTranscript(false, targetLarger);
        EXPECT_EQ(groupingTranscript(true, targetLarger), apart);
        // Two runs could agree and both be wrong, so the end of the separate run is checked by
        // content: the changed value is back in the source and the target holds what it had at
        // first.
        EXPECT_NE(apart[apart.size() - 2].find("<cp:v>2</cp:v>"), std::string::npos);
        EXPECT_NE(apart.back().find("<t xmlns:gml=\"" + kGml + "\">\n  <gml:boundedBy />\n</t>"),
                  std::string::npos);
    }
}

TEST(XmlSharedMemory, ReloadingOneLeavesTheOther)
{
    Document source = loaded("<r><m><v>1</v></m><m2/></r>");
    Document target = loaded("<t/>");
    target.shareMemory(source);
    appendMoved(rootOf(target), child(rootOf(source), "m"));

    // The member came from the source and now belongs to the target in the shared memory.
    // Reloading the source must drop its own nodes and leave that one untouched.
    source.loadString("<nuevo/>");
    EXPECT_EQ(target.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <m>\n"
                                   "    <v>1</v>\n  </m>\n</t>\n");
    // Sharing must also outlast the reload: a move from the target into the new tree still works.
    appendMoved(rootOf(source), child(rootOf(target), "m"));
    EXPECT_EQ(source.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nuevo>\n  <m>\n"
                                   "    <v>1</v>\n  </m>\n</nuevo>\n");

    target.shareMemory(target);  // one memory already: nothing to do
    // A document that has not loaded anything cannot be shared with, and the call throws instead
    // of doing nothing.
    EXPECT_THROW(target.shareMemory(*std::make_unique<Document>()), PlatformError);
}

// ---- Saving --------------------------------------------------------------------------------

TEST(XmlSave, WritesUtf8WithTwoSpaceIndentAndKeepsALoadedDeclaration)
{
    // The text has no declaration, and saving adds one with the encoding of the output.
    EXPECT_EQ(loaded("<r><a>x</a><b/></r>").saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a>x</a>\n  <b />\n</r>\n");
    // A loaded declaration keeps its further attributes, here standalone, and is not doubled.
    EXPECT_EQ(
        loaded("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r/>").saveString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<r />\n");
}

TEST(XmlSave, SavedFileReadsBackTheSame)
{
    // This text already has the form that saving produces, down to the indent, the escaped "&" and
    // the final line feed, so the file can be compared byte by byte. It also holds a comment
    // before the root, a lone blank, a CDATA section and a processing instruction, and none of
    // them may be lost.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- plantilla -->\n"
                             "<gml:FeatureCollection xmlns:gml=\"" +
                             kGml +
                             "\">\n"
                             "  <a gml:id=\"x\"> </a>\n  <b><![CDATA[<c>]]></b>\n  <?pi datos?>\n"
                             "  <d>ñ &amp; é</d>\n</gml:FeatureCollection>\n";
    TempFolder folder;
    const std::string path = folder.file("copia.gml");
    loaded(text).saveFile(path);

    EXPECT_EQ(readBytes(path), text);
    Document again;
    again.loadFile(path);
    EXPECT_EQ(again.saveString(), text);
}

// POSIX permissions; Windows files have none.
#if !defined(_WIN32)
TEST(XmlSave, NewFileFollowsTheUmaskAndAReplacedFileKeepsItsMode)
{
    TempFolder folder;
    // A new file starts from 0666 and loses the bits of the mask: 0666 without 022 is 0644. The
    // mask belongs to the whole process, so the old one is put back before the checks, which can
    // leave the test early.
    const mode_t previous = ::umask(022);
    const std::string created = folder.file("nuevo.gml");
    loaded("<r/>").saveFile(created);
    const std::string replaced = folder.write("viejo.gml", "antes");
    ::chmod(replaced.c_str(), 0640);
    loaded("<r/>").saveFile(replaced);
    ::umask(previous);

    struct stat info {};
    ASSERT_EQ(::stat(created.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(replaced.c_str(), &info), 0);
    // Under this mask a new file would have 0644, so 0640 shows that the mode of the replaced file
    // was carried over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(replaced), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r />\n");
}
#endif

TEST(XmlSave, IntoAMissingFolderFailsNamingTheFile)
{
    TempFolder folder;
    const std::string path = folder.file("no-existe/salida.gml");
    // The missing folder is not created on the way; the save fails with the full path in its
    // message.
    EXPECT_EQ(errorOf([&] { loaded("<r/>").saveFile(path); }),
              "No se puede crear el archivo «" + path + "»: el archivo o la carpeta no existe.");
}

// A file size limit (a POSIX rlimit) stands for a full disk; Windows has none.
#if !defined(_WIN32)
TEST(XmlSave, FailedSaveLeavesTheEarlierFileIntact)
{
    TempFolder folder;
    const std::string path = folder.write("salida.gml", "contenido anterior");
    // The saved text has more than 100000 bytes against a limit of 4096, so the write cannot
    // finish.
    const Document big = loaded("<r>" + std::string(100000, 'x') + "</r>");

    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Copied before the change. Only the soft limit is lowered, and a process may raise that again
    // up to its hard limit without special rights.
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead, which the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // errorOf hands the failure back as text, so the limit and the signal handler are restored
    // before a check looks at the result.
    const std::string message = errorOf([&] { big.saveFile(path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message,
              "No se puede escribir el archivo «" + path + "»: el archivo es demasiado grande.");
    EXPECT_EQ(readBytes(path), "contenido anterior");
    // The old name must be alone in the folder: whatever the save wrote on the way has to be gone
    // after the failure.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"salida.gml"});
}
#endif

TEST(XmlSave, EmptyDocumentHasNothingToSave)
{
    Document doc = loaded("<r/>");
    doc.clear();
    EXPECT_FALSE(doc.isActive());
    EXPECT_EQ(errorOf([&] { doc.saveString(); }), "No hay ningún documento XML cargado.");
    TempFolder folder;
    EXPECT_EQ(errorOf([&] { doc.saveFile(folder.file("x.gml")); }),
              "No hay ningún documento XML cargado.");
    // The refusal has to come before a file is created, so the folder stays empty.
    EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace linderia::xml
