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

#include "gml/HandleTable.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace linderia::xml {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;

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

Node rootOf(const Document& doc)
{
    const NodeList top = doc.topLevel();
    for (std::size_t i = 0; i < top.count(); ++i) {
        if (top.item(i).isElement())
            return top.item(i);
    }
    return {};
}

// The first child of `parent` named `name`, from its kept child list.
Node child(const Node& parent, const std::string& name)
{
    const NodeList children = parent.childNodes();
    for (std::size_t i = 0; i < children.count(); ++i) {
        if (children.item(i).name() == name)
            return children.item(i);
    }
    return {};
}

std::vector<std::string> namesOf(const NodeList& list)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.count(); ++i)
        names.push_back(list.item(i).name());
    return names;
}

// The message of the PlatformError that `action` throws, or a note that it threw none.
template <typename Action>
std::string errorOf(Action action)
{
    try {
        action();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "(no PlatformError)";
}

// ---- Loading -------------------------------------------------------------------------------

TEST(XmlLoad, MightHoldElementSaysNoOnlyForNamesTheTextNeverWrites)
{
    Document doc = loaded("<?xml version=\"1.0\"?><!-- <base:namespace> -->"
                          "<cp:r xmlns:cp=\"urn:cp\" xmlns:base=\"urn:b\"><cp:areaValue>1"
                          "</cp:areaValue><localId>R</localId></cp:r>");
    for (const char* written : {"cp:r", "cp:areaValue", "cp:area", "localId", "base:namespace"})
        EXPECT_TRUE(doc.mightHoldElement(written)) << written;
    for (const char* absent : {"base:localId", "areaValue", "cp:areaValue2", "r"})
        EXPECT_FALSE(doc.mightHoldElement(absent)) << absent;

    rootOf(doc).appendElement("base:localId");
    EXPECT_TRUE(doc.mightHoldElement("base:localId"));

    // UTF-16 is parsed from a converted copy: nothing can be ruled out.
    const std::string utf16 = std::string("\xFF\xFE<\0r\0/\0>\0", 10);
    doc.loadString(utf16);
    EXPECT_TRUE(doc.mightHoldElement("base:localId"));
    EXPECT_THROW(Document().mightHoldElement("r"), PlatformError);
}

TEST(XmlLoad, TopLevelListHoldsEverythingAroundTheRootInFileOrder)
{
    const Document doc = loaded("<?xml version=\"1.0\"?>\n<!-- antes -->\n<?estilo a?>\n"
                                "<raiz/>\n<!-- después -->\n");
    EXPECT_EQ(namesOf(doc.topLevel()),
              (std::vector<std::string>{"#processing-instruction", "#comment",
                                        "#processing-instruction", "raiz", "#comment"}));
}

TEST(XmlLoad, NodeKindsHaveNamesNoElementCanHave)
{
    const Document doc = loaded("<r>texto<![CDATA[c]]><!--m--><?pi x?><cp:areaValue/></r>");
    EXPECT_EQ(namesOf(rootOf(doc).childNodes()),
              (std::vector<std::string>{"#text", "#cdata-section", "#comment",
                                        "#processing-instruction", "cp:areaValue"}));
    EXPECT_FALSE(rootOf(doc).childNodes().item(0).isElement());
    EXPECT_TRUE(rootOf(doc).childNodes().item(4).isElement());
}

TEST(XmlLoad, DropsBlanksBetweenElementsButKeepsAnElementsOnlyText)
{
    const Document doc = loaded("<r>\n  <a> </a>\n  <b>\n</b>\n  <c> <!--x--> </c>\n  <d/>\n</r>");
    const Node root = rootOf(doc);
    EXPECT_EQ(namesOf(root.childNodes()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(child(root, "a").readValue(), " ");
    EXPECT_EQ(child(root, "b").readValue(), "\n");
    EXPECT_EQ(namesOf(child(root, "c").childNodes()), std::vector<std::string>{"#comment"});
    EXPECT_FALSE(child(root, "d").hasChildNodes());
}

TEST(XmlLoad, ExpandsOnlyPredefinedAndCharacterReferences)
{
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
    const Node root = rootOf(doc);
    EXPECT_EQ(child(root, "a").readValue(), "&lol9;");
    EXPECT_EQ(child(root, "b").readValue(), "&xxe;");
    EXPECT_EQ(child(root, "c").readValue(), "<&\u00e9A");
    EXPECT_LT(doc.saveString().size(), 400u);
    EXPECT_EQ(doc.saveString().find("DOCTYPE"), std::string::npos);
}

TEST(XmlLoad, ParseErrorNamesTheFileAndPosition)
{
    TempFolder folder;
    const std::string path = folder.write("roto.gml", "<a>\n<b></a>");
    Document doc = loaded("<previo/>");

    const std::string message = errorOf([&] { doc.loadFile(path); });
    EXPECT_EQ(message, "El archivo «" + path +
                           "» no es un XML válido: una etiqueta de cierre no corresponde a la que "
                           "se abrió (línea 2, columna 6)");
    EXPECT_FALSE(doc.isActive());
    EXPECT_EQ(errorOf([&] { doc.topLevel(); }), "No hay ningún documento XML cargado.");
}

struct BrokenText {
    const char* name;
    std::string text;
    const char* reason;  // what follows "no es un XML válido: ", the place included
};

void PrintTo(const BrokenText& c, std::ostream* out)
{
    *out << c.name;
}

// Each refusal of the parser in Spanish, with the line and column a text editor shows for it:
// the load parses in place, so the place is worked out on the text as the file holds it.
class XmlParseRefusal : public ::testing::TestWithParam<BrokenText> {};

TEST_P(XmlParseRefusal, IsWordedWithItsLineAndColumn)
{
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
    const std::string path = folder.file("entrada.gml");
    if (bad.content && std::string(bad.content) == "/")
        fs::create_directory(path);
    else if (bad.content)
        folder.write("entrada.gml", bad.content);
    Document doc = loaded("<previo/>");

    const std::string message = errorOf([&] { doc.loadFile(path); });
    EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
    EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
    EXPECT_FALSE(doc.isActive());
}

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
    const std::string path = folder.write(
        "latin1.gml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Pe\xf1\x61</r>");
    Document doc;
    doc.loadFile(path);

    EXPECT_EQ(rootOf(doc).readValue(), "Pe\u00f1a");
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>Pe\u00f1a</r>\n");
}

// ---- Values and attributes -----------------------------------------------------------------

struct ValueCase {
    const char* name;
    const char* element;
    std::optional<std::string> value;  // nullopt: no value; "!": the read fails
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadValue, FollowsTheSingleTextRule)
{
    const ValueCase& c = GetParam();
    const Node element = rootOf(loaded(c.element));
    if (c.value == "!") {
        EXPECT_EQ(errorOf([&] { element.readValue(); }),
                  "El elemento «cp:areaValue» no contiene un único texto.");
        return;
    }
    EXPECT_EQ(element.readValue(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    XmlDocument, ReadValue,
    ::testing::Values(
        ValueCase{"SelfClosed", "<cp:areaValue/>", std::nullopt},
        ValueCase{"OpenClose", "<cp:areaValue></cp:areaValue>", std::nullopt},
        ValueCase{"EmptyCdata", "<cp:areaValue><![CDATA[]]></cp:areaValue>", std::nullopt},
        ValueCase{"Text", "<cp:areaValue>150</cp:areaValue>", "150"},
        ValueCase{"Blank", "<cp:areaValue> </cp:areaValue>", " "},
        ValueCase{"Cdata", "<cp:areaValue><![CDATA[1<2]]></cp:areaValue>", "1<2"},
        ValueCase{"ChildElement", "<cp:areaValue><b>1</b></cp:areaValue>", "!"},
        ValueCase{"Comment", "<cp:areaValue><!--c--></cp:areaValue>", "!"},
        ValueCase{"TextAndComment", "<cp:areaValue>1<!--c--></cp:areaValue>", "!"},
        ValueCase{"TextAndCdata", "<cp:areaValue>1<![CDATA[2]]></cp:areaValue>", "!"}),
    [](const auto& row) { return std::string(row.param.name); });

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
    Node element = child(rootOf(doc), "cp:areaValue");
    const std::string saved = doc.saveString();

    if (!c.after) {
        EXPECT_EQ(errorOf([&] { element.writeValue("150"); }),
                  "El elemento «cp:areaValue» no contiene un único texto.");
        EXPECT_EQ(doc.saveString(), saved);
        return;
    }
    element.writeValue("150");
    EXPECT_EQ(element.readValue(), "150");
    EXPECT_TRUE(element.hasChildNodes());
    EXPECT_NE(doc.saveString().find(c.after), std::string::npos) << doc.saveString();
}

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
    Document doc = loaded("<r><a/></r>");
    child(rootOf(doc), "a").writeValue("x<y & \"z\"");
    child(rootOf(doc), "a").writeAttribute("gml:id", "a<b&\"c\"");

    const Document again = loaded(doc.saveString());
    EXPECT_EQ(child(rootOf(again), "a").readValue(), "x<y & \"z\"");
    EXPECT_EQ(child(rootOf(again), "a").readAttribute("gml:id"), "a<b&\"c\"");
}

TEST(XmlValues, AttributesAreMatchedByExactQualifiedName)
{
    Document doc = loaded("<gml:Surface gml:id=\"S1\" vacio=\"\"/>");
    Node surface = rootOf(doc);
    EXPECT_EQ(surface.readAttribute("gml:id"), "S1");
    EXPECT_EQ(surface.readAttribute("id"), std::nullopt);
    EXPECT_EQ(surface.readAttribute("srsName"), std::nullopt);
    EXPECT_EQ(surface.readAttribute("vacio"), "");

    surface.writeAttribute("gml:id", "S2");
    surface.writeAttribute("srsName", "http://www.opengis.net/def/crs/EPSG/0/25830");
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<gml:Surface gml:id=\"S2\" vacio=\"\" "
                                "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\" />\n");
}

TEST(XmlValues, NoValueFailsWhenTakenAsText)
{
    EXPECT_EQ(toText(std::string("150")), "150");
    EXPECT_EQ(errorOf([] { toText(std::nullopt); }),
              "Falta un texto: el elemento está vacío o no existe.");
}

// ---- Node lists and handles ----------------------------------------------------------------

TEST(XmlHandles, OneNodeGivesEqualHandles)
{
    const Document doc = loaded("<r><a/><a/></r>");
    EXPECT_EQ(rootOf(doc), doc.topLevel().item(0));
    const Node first = rootOf(doc).childNodes().item(0);
    EXPECT_EQ(first, rootOf(doc).childNodes().item(0));
    EXPECT_NE(first, rootOf(doc).childNodes().item(1));
    EXPECT_TRUE(Node().isNone());
    EXPECT_EQ(Node(), Node());
}

TEST(XmlHandles, ListsKeepNodesMovedAwayAndGainNodesAppended)
{
    Document doc = loaded("<r><a><x/></a><b><y/></b><c/></r>");
    const Node root = rootOf(doc);
    const NodeList rootList = root.childNodes();
    Node a = child(root, "a");
    Node b = child(root, "b");
    const Node x = child(a, "x");
    const NodeList bList = b.childNodes();

    b.appendChild(x);                 // b's list was built: x is added to it
    child(root, "c").appendChild(b);  // c's list was not built: it is built with b once

    EXPECT_EQ(namesOf(a.childNodes()), std::vector<std::string>{"x"});
    EXPECT_FALSE(a.hasChildNodes());
    EXPECT_EQ(namesOf(bList), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(namesOf(rootList), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(namesOf(root.childNodes()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(namesOf(child(root, "c").childNodes()), std::vector<std::string>{"b"});
    EXPECT_EQ(doc.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a />\n"
                                "  <c>\n    <b>\n      <y />\n      <x />\n    </b>\n  </c>\n"
                                "</r>\n");
}

TEST(XmlHandles, TopLevelListIsKeptUntilTheNextLoad)
{
    Document doc = loaded("<!--1--><r/>");
    const NodeList before = doc.topLevel();
    EXPECT_EQ(doc.topLevel().item(1), before.item(1));

    doc.loadString("<otra/>");
    EXPECT_EQ(namesOf(doc.topLevel()), std::vector<std::string>{"otra"});
    EXPECT_EQ(namesOf(before), (std::vector<std::string>{"#comment", "r"}));
}

TEST(XmlHandles, HandleOutlivesReloadsAndItsDocument)
{
    Document target = loaded("<destino/>");
    Node member;
    Node text;
    {
        Document source = loaded("<r><miembro><ref>R1</ref></miembro></r>");
        member = child(rootOf(source), "miembro");
        text = child(member, "ref");
        source.loadString("<otro/>");
        EXPECT_EQ(text.readValue(), "R1");
        source.clear();
    }
    EXPECT_EQ(member.name(), "miembro");
    rootOf(target).appendChild(member);
    text.writeValue("R2");
    EXPECT_EQ(target.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<destino>\n"
                                   "  <miembro>\n    <ref>R2</ref>\n  </miembro>\n</destino>\n");
}

TEST(XmlHandles, MoveAcrossDocumentsKeepsHandlesAndLists)
{
    Document source = loaded("<r><m><p><ref>R1</ref><v>1</v></p></m><m2/></r>");
    Document target = loaded("<t><ya/></t>");
    const NodeList sourceList = rootOf(source).childNodes();
    const Node member = sourceList.item(0);
    const NodeList memberList = member.childNodes();
    Node ref = child(child(member, "p"), "ref");
    Node value = child(child(member, "p"), "v");
    const NodeList targetList = rootOf(target).childNodes();

    rootOf(target).appendChild(member);

    EXPECT_EQ(source.saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <m2 />\n</r>\n");
    EXPECT_EQ(sourceList.item(0), member);
    EXPECT_EQ(targetList.count(), 2u);
    EXPECT_EQ(targetList.item(1), member);
    EXPECT_EQ(member.childNodes().item(0), memberList.item(0));
    EXPECT_EQ(child(child(member, "p"), "ref"), ref);

    ref.writeValue("R2");
    value.writeAttribute("uom", "m2");
    source.loadString("<nuevo/>");  // the moved handles no longer depend on the source
    EXPECT_EQ(target.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <ya />\n"
                                   "  <m>\n    <p>\n      <ref>R2</ref>\n"
                                   "      <v uom=\"m2\">1</v>\n    </p>\n  </m>\n</t>\n");

    rootOf(source).appendChild(member);  // and it can travel on
    EXPECT_EQ(child(rootOf(source), "m"), member);
    EXPECT_EQ(target.saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <ya />\n</t>\n");
}

TEST(XmlHandles, RefusesMovesThatWouldBreakTheTree)
{
    Document doc = loaded("<?xml version=\"1.0\"?><r><a><b>t</b></a></r>");
    Node root = rootOf(doc);
    Node a = child(root, "a");
    Node b = child(a, "b");
    Node text = b.childNodes().item(0);
    const std::string before = doc.saveString();

    EXPECT_NE(errorOf([&] { b.appendChild(a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { a.appendChild(a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { b.appendChild(root); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { text.appendChild(a); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { a.appendChild(doc.topLevel().item(0)); }), "(no PlatformError)");
    EXPECT_NE(errorOf([&] { a.appendChild(Node()); }), "(no PlatformError)");
    EXPECT_EQ(doc.saveString(), before);
}

// Where pugixml's nodes are smaller than the table's cells (its compact build, 32-bit systems),
// two nodes can share a cell; each must keep its own handle data. The table only compares
// addresses, so stand-ins never dereferenced take the place of nodes and of their data.
TEST(XmlHandleTable, NodesSharingACellKeepTheirOwnData)
{
    alignas(64) static char nodes[64 * 3];
    const void* first = nodes;
    const void* second = nodes + 8;
    const void* third = nodes + 16;
    const void* elsewhere = nodes + 128;
    const auto dataAt = [](int n) {
        static char stand[8];
        return std::shared_ptr<detail::NodeData>(std::make_shared<int>(n),
                                                 reinterpret_cast<detail::NodeData*>(stand + n));
    };
    detail::HandleTable table;
    auto a = dataAt(1);
    const auto b = dataAt(2);
    table.slot(first) = a;
    table.slot(second) = b;
    table.slot(elsewhere) = dataAt(3);

    EXPECT_EQ(table.find(first), a);
    EXPECT_EQ(table.find(second), b);
    EXPECT_EQ(table.find(third), nullptr);
    EXPECT_EQ(table.find(elsewhere), nullptr);  // its data is already gone
    EXPECT_EQ(table.slot(second).lock(), b);

    a.reset();
    EXPECT_EQ(table.find(first), nullptr);
    const auto c = dataAt(4);
    table.slot(third) = c;
    EXPECT_EQ(table.find(third), c);
    EXPECT_EQ(table.find(second), b);
    EXPECT_EQ(table.find(first), nullptr);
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
    const std::string command = "xmllint " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[512];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    const int result = ::pclose(pipe);
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    if (*status == 127)
        return std::nullopt;
    return output;
#endif
}

std::string namespaceOf(const std::string& path, const std::string& xpath)
{
    int status = 0;
    const auto output =
        xmllint("--xpath \"string(namespace-uri(" + xpath + "))\" '" + path + "'", &status);
    if (!output || status != 0)
        return "(xmllint failed)";
    std::string uri = *output;
    if (!uri.empty() && uri.back() == '\n')
        uri.pop_back();
    return uri;
}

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
    sourceText.replace(sourceText.find("DEFAULT"), 7, defaultDeclaration);
    Document source = loaded(sourceText);
    Document target = loaded(c.destination);
    const Node member = child(rootOf(source), "gml:featureMember");

    rootOf(target).appendChild(member);

    std::map<std::string, std::string> declared;
    for (const char* name : {"xmlns", "xmlns:gml", "xmlns:cp", "xmlns:base", "xmlns:xlink"}) {
        if (auto uri = member.readAttribute(name))
            declared[name] = *uri;
    }
    EXPECT_EQ(declared, c.declared);

    TempFolder folder;
    const std::string path = folder.file("agrupado.gml");
    target.saveFile(path);
    int status = 0;
    const auto lint = xmllint("--noout '" + path + "'", &status);
    if (!lint)
        GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(status, 0) << *lint;
    EXPECT_EQ(*lint, "") << readBytes(path);

    EXPECT_EQ(namespaceOf(path, "//*[local-name()='posList']"), kGml);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='areaValue']"), kCp);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='localId']"), kBase);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='nota']"), kBase);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='sinPrefijo']"), c.sourceDefault);
    EXPECT_EQ(namespaceOf(path, "//*[local-name()='Surface']/@*[local-name()='id']"), kGml);
    EXPECT_EQ(namespaceOf(path, "//@*[local-name()='href']"), kXlink);
}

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
    const Node root = rootOf(doc);
    Node pos = child(root, "gml:pos");

    child(root, "viejo").appendChild(pos);
    EXPECT_EQ(pos.readAttribute("xmlns:gml"), kGml);

    Document other = loaded("<r xmlns:gml=\"" + kGml + "\"><igual/><p><gml:pos/></p></r>");
    Node second = child(child(rootOf(other), "p"), "gml:pos");
    child(rootOf(other), "igual").appendChild(second);
    EXPECT_EQ(second.readAttribute("xmlns:gml"), std::nullopt);
}

// ---- Shared memory -------------------------------------------------------------------------

// A grouping's moves between a source and a target document, written down as every answer
// they give: run with the two documents apart and again in one memory, the answers must match.
std::vector<std::string> groupingTranscript(bool share, bool targetLarger)
{
    const std::string padding = targetLarger ? "<!--" + std::string(400, 'x') + "-->" : "";
    Document source = loaded("<?xml version=\"1.0\"?><!--fuente--><r xmlns:gml=\"" + kGml +
                             "\" xmlns:cp=\"" + kCp +
                             "\"><gml:featureMember><cp:p gml:id=\"a\"><cp:v>1</cp:v></cp:p>"
                             "</gml:featureMember><gml:featureMember><cp:p gml:id=\"b\"/>"
                             "</gml:featureMember><x:suelto/></r>");
    Document target = loaded(padding + "<t xmlns:gml=\"" + kGml + "\"><gml:boundedBy/></t>");
    const NodeList sourceTop = source.topLevel();
    const NodeList members = rootOf(source).childNodes();
    Node value = child(child(members.item(0), "cp:p"), "cp:v");
    const NodeList targetList = rootOf(target).childNodes();

    if (share)
        target.shareMemory(source);

    std::vector<std::string> answers;
    const auto note = [&](const std::string& what) { answers.push_back(what); };
    const auto noteBoth = [&] {
        note(source.saveString());
        note(target.saveString());
        note(source.namespaceError().value_or("-"));
        note(target.namespaceError().value_or("-"));
        for (const char* name : {"cp:p", "cp:v", "gml:boundedBy", "x:suelto"}) {
            note(std::string(name) + (source.mightHoldElement(name) ? " s" : "") +
                 (target.mightHoldElement(name) ? " t" : ""));
        }
    };
    noteBoth();
    Node root = rootOf(target);
    root.appendChild(members.item(0));
    root.appendChild(sourceTop.item(1));  // a top-level comment leaves its document
    value.writeValue("2");
    noteBoth();
    note(namesOf(sourceTop).back() + " " + std::to_string(sourceTop.count()));
    note(std::to_string(targetList.count()) + " " + targetList.item(1).name());
    note(targetList.item(1) == members.item(0) ? "same handle" : "other handle");
    note(child(child(targetList.item(1), "cp:p"), "cp:v").readValue().value_or("-"));

    rootOf(source).appendChild(members.item(0));  // and back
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
        // The comment moved off the top level is saved once, where it went.
        EXPECT_EQ(apart[apart.size() - 2].find("fuente"), std::string::npos);
        EXPECT_NE(apart.back().find("<t xmlns:gml=\"" + kGml +
                                    "\">\n  <gml:boundedBy />\n"
                                    "  <!--fuente-->\n</t>"),
                  std::string::npos);
    }
}

TEST(XmlSharedMemory, ReloadingOneLeavesTheOtherAndItsHandles)
{
    Document source = loaded("<r><m><v>1</v></m><m2/></r>");
    Document target = loaded("<t/>");
    const Node moved = child(rootOf(source), "m");
    const Node left = child(rootOf(source), "m2");
    target.shareMemory(source);
    rootOf(target).appendChild(moved);

    source.loadString("<nuevo/>");
    EXPECT_EQ(target.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>\n  <m>\n"
                                   "    <v>1</v>\n  </m>\n</t>\n");
    EXPECT_EQ(left.name(), "m2");
    rootOf(source).appendChild(moved);
    EXPECT_EQ(source.saveString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nuevo>\n  <m>\n"
                                   "    <v>1</v>\n  </m>\n</nuevo>\n");

    target.shareMemory(target);  // one memory already: nothing to do
    EXPECT_THROW(target.shareMemory(*std::make_unique<Document>()), PlatformError);
}

// ---- Saving --------------------------------------------------------------------------------

TEST(XmlSave, WritesUtf8WithTwoSpaceIndentAndKeepsALoadedDeclaration)
{
    EXPECT_EQ(loaded("<r><a>x</a><b/></r>").saveString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a>x</a>\n  <b />\n</r>\n");
    EXPECT_EQ(
        loaded("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r/>").saveString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<r />\n");
}

TEST(XmlSave, SavedFileReadsBackTheSame)
{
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
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(replaced), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r />\n");
}
#endif

TEST(XmlSave, IntoAMissingFolderFailsNamingTheFile)
{
    TempFolder folder;
    const std::string path = folder.file("no-existe/salida.gml");
    EXPECT_EQ(errorOf([&] { loaded("<r/>").saveFile(path); }),
              "No se puede crear el archivo «" + path + "»: el archivo o la carpeta no existe.");
}

// A file size limit (a POSIX rlimit) stands for a full disk; Windows has none.
#if !defined(_WIN32)
TEST(XmlSave, FailedSaveLeavesTheEarlierFileIntact)
{
    TempFolder folder;
    const std::string path = folder.write("salida.gml", "contenido anterior");
    const Document big = loaded("<r>" + std::string(100000, 'x') + "</r>");

    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = errorOf([&] { big.saveFile(path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message,
              "No se puede escribir el archivo «" + path + "»: el archivo es demasiado grande.");
    EXPECT_EQ(readBytes(path), "contenido anterior");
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
    EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace linderia::xml
