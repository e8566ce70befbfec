// What the loader refuses after parsing. A document of 100,000 nested elements once overflowed
// the stack of the node searches (which go down one call per level) and of the release of the
// kept child lists; documents nested deeper than 256 levels are now refused, and everything that
// walks a document works at that depth. Bytes that are not XML characters, or an attribute given
// twice, were once loaded and then saved by the grouping into a file no XML reader accepts.
#include "gml/LoadChecks.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gml/GmlReader.h"
#include "gml/ParcelFile.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"
#include "support/XmlValues.h"

namespace linderia::xml {
namespace {

// `levels` nested elements; the innermost is a position list with one vertex.
std::string nested(std::size_t levels)
{
    std::string text;
    for (std::size_t i = 1; i < levels; ++i)
        text += "<a>";
    text += "<gml:posList>1 2</gml:posList>";
    for (std::size_t i = 1; i < levels; ++i)
        text += "</a>";
    return text;
}

// A parcel whose ring stands `levels` deep, every level above its member an unknown element.
std::string nestedParcel(std::size_t levels)
{
    const std::string parcel =
        "<gml:featureMember><cp:CadastralParcel><cp:geometry><gml:Polygon><gml:exterior>"
        "<gml:LinearRing><gml:posList>1 2</gml:posList></gml:LinearRing></gml:exterior>"
        "</gml:Polygon></cp:geometry></cp:CadastralParcel></gml:featureMember>";
    constexpr std::size_t kParcelLevels = 7;
    std::string text = "<a xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                       "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">";
    for (std::size_t i = 2; i + kParcelLevels <= levels; ++i)
        text += "<a>";
    text += parcel;
    for (std::size_t i = 2; i + kParcelLevels <= levels; ++i)
        text += "</a>";
    return text + "</a>";
}

std::string loadError(const std::string& text)
{
    Document doc;
    try {
        doc.loadString(text);
    } catch (const PlatformError& error) {
        EXPECT_FALSE(doc.isActive());
        return error.what();
    }
    return {};
}

TEST(NestingLimit, DeeperDocumentsAreRefusedWithAClearMessage)
{
    for (const std::size_t levels : {kMaxNesting + 1, std::size_t{100000}}) {
        EXPECT_EQ(loadError(nested(levels)),
                  "El texto tiene demasiados niveles de anidamiento (más de 256)")
            << "in case " << levels << " levels";
    }
}

TEST(NestingLimit, FileErrorNamesTheFile)
{
    const test::TempFolder folder("linderia-profundo-");
    const std::string path = folder.write("profundo.gml", nested(100000));
    Document doc;
    try {
        doc.loadFile(path);
        ADD_FAILURE() << "a document of 100000 levels was loaded";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "El archivo «" + path + "» tiene demasiados niveles de anidamiento (más de 256)");
    }
}

TEST(NestingLimit, EverythingWorksAtTheLimit)
{
    EXPECT_EQ(loadError(nested(kMaxNesting)), "");
    Document doc;
    doc.loadString(nested(kMaxNesting));

    EXPECT_EQ(test::readValue(buscaNodo("gml:posList", doc)), "1 2");
    Document parcel;
    EXPECT_EQ(loadError(nestedParcel(kMaxNesting)), "");
    parcel.loadString(nestedParcel(kMaxNesting));
    GmlReading reading;
    readGml(readParcelDocument(parcel, ""), reading);
    EXPECT_EQ(reading.MX, Lines{"1"});
    EXPECT_EQ(reading.MY, Lines{"2"});
    // The kept child lists of every level are released with the document here.
}

struct NotWellFormed {
    const char* name;
    std::string text;
    const char* reason;
};

TEST(WellFormedness, WhatPugixmlLetsThroughIsRefused)
{
    const std::vector<NotWellFormed> cases = {
        {"bytes that are not UTF-8", "<r><a>\xfe\xff</a></r>",
         "contiene caracteres que XML no admite en el elemento «a»"},
        {"overlong UTF-8", "<r><a>\xc0\xaf</a></r>", "contiene caracteres que XML no admite"},
        {"a control character", "<r><a>x\x01y</a></r>", "contiene caracteres que XML no admite"},
        {"a reference to a control character", "<r><a>&#1;</a></r>",
         "contiene caracteres que XML no admite"},
        {"a reference to a surrogate", "<r a=\"&#xD800;\"/>",
         "contiene caracteres que XML no admite en el elemento «r»"},
        {"an attribute given twice", "<r><e x=\"1\" y=\"2\" x=\"3\"/></r>",
         "el atributo «x» está repetido en el elemento «e»"},
        {"a declaration of version 0.0", "<?xml version=\"0.0\"?><r/>",
         "la declaración XML no es válida"},
        {"a declaration without version", "<?xml encoding=\"UTF-8\"?><r/>",
         "la declaración XML no es válida"},
        {"a declaration after a comment",
         "<?xml version=\"1.0\"?><!-- c --><?xml version=\"1.0\"?><r/>",
         "la declaración XML solo puede ir al principio del documento"},
        {"a declaration spelt xMl", "<?xMl version=\"1.0\"?><r/>",
         "la declaración XML no es válida"},
        {"a name holding a control character", "<r><cp\xc2\x9dx/></r>",
         "«cp\xc2\x9dx» no es un nombre XML"},
    };
    for (const NotWellFormed& bad : cases) {
        const std::string message = loadError(bad.text);
        EXPECT_EQ(message.rfind("El texto no es un XML válido: ", 0), 0u) << "in case " << bad.name;
        EXPECT_NE(message.find(bad.reason), std::string::npos)
            << "in case " << bad.name << ": " << message;
    }
}

// The place of an offset as an editor shows it; none where the offset cannot be placed.
TEST(PlaceInText, CountsLinesAndCharacters)
{
    const auto at = [](std::string_view text, std::ptrdiff_t offset, pugi::xml_encoding readAs) {
        const std::optional<TextPlace> place = placeInText(text, offset, readAs);
        return place ? std::to_string(place->line) + ":" + std::to_string(place->column)
                     : std::string("none");
    };
    EXPECT_EQ(at("abc", 0, pugi::encoding_utf8), "1:1");
    EXPECT_EQ(at("ab\ncd", 4, pugi::encoding_utf8), "2:2");
    EXPECT_EQ(at("ab\r\ncd", 5, pugi::encoding_utf8), "2:2");
    EXPECT_EQ(at("ab\rcd", 4, pugi::encoding_utf8), "2:2") << "a carriage return alone ends a line";
    EXPECT_EQ(at("\xC3\xB1\xC3\xB1x", 4, pugi::encoding_utf8), "1:3");
    EXPECT_EQ(at("\xF1\xF1x", 4, pugi::encoding_latin1), "1:3") << "Latin-1 offsets count UTF-8";
    EXPECT_EQ(at("abc", 3, pugi::encoding_utf8), "1:4");
    EXPECT_EQ(at("abc", 4, pugi::encoding_utf8), "none");
    EXPECT_EQ(at("abc", -1, pugi::encoding_utf8), "none");
    EXPECT_EQ(at("a\0b\0", 2, pugi::encoding_utf16_le), "none");
}

TEST(WellFormedness, EveryXmlCharacterIsAccepted)
{
    const std::string text = "<r a=\"\t&#xA;\" b=\"\xf4\x8f\xbf\xbd\"><ñ a\xc2\xb7"
                             "b=\"\">\xef\xbf\xbd \xed\x9f\xbf "
                             "\xee\x80\x80 &#x10FFFF; é</ñ><!-- - --><?pi ¿?></r>";
    EXPECT_EQ(loadError(text), "");
}

// Texts are read eight bytes at a time where they can be: a byte XML refuses is found wherever
// it falls in a long text, and the whitespace and characters it allows are taken there too.
TEST(WellFormedness, EachByteOfALongTextCounts)
{
    const std::string refused[] = {"\x01", "\x1f", "\x7f\x80", "\xff", "\xc3"};
    const std::string allowed[] = {"\t", "\n", "\r", " ", "\x7f", "\xc3\xa9"};
    const std::string plain(24, '7');
    for (std::size_t at = 0; at < plain.size(); ++at) {
        for (const std::string& bad : refused) {
            const std::string text = plain.substr(0, at) + bad + plain.substr(at);
            EXPECT_NE(loadError("<r>" + text + "</r>"), "") << "byte " << at;
            EXPECT_NE(loadError("<r a=\"" + text + "\"/>"), "") << "byte " << at;
        }
        for (const std::string& good : allowed)
            EXPECT_EQ(loadError("<r>" + plain.substr(0, at) + good + plain.substr(at) + "</r>"), "")
                << "byte " << at;
    }
}

// Names of ASCII letters, digits and punctuation are taken at a glance: a character elsewhere in
// a name is still checked as a character of a name, and as one that may start it when first.
TEST(WellFormedness, EachCharacterOfANameCounts)
{
    const std::string plain = "cp:a-1.b_c";
    const std::string control = "\xc2\x9d";    // U+009D
    const std::string middleDot = "\xc2\xb7";  // U+00B7, within a name but not at its start
    for (std::size_t at = 0; at <= plain.size(); ++at) {
        const std::string before = plain.substr(0, at);
        const std::string after = plain.substr(at);
        for (const std::string& name : {before + control + after, before + middleDot + after}) {
            const bool valid = name.find(control) == std::string::npos && at > 0;
            for (const std::string& text : {"<r><" + name + "/></r>", "<r " + name + "=\"1\"/>"}) {
                const std::string message = loadError(text);
                if (valid)
                    EXPECT_EQ(message, "") << text;
                else
                    EXPECT_NE(message.find("«" + name + "» no es un nombre XML"), std::string::npos)
                        << text << ": " << message;
            }
        }
    }
}

// A faulty piece put in place of the k-th child of a large document's root.
struct Planted {
    std::size_t child;
    std::string piece;
};

// A root of 60,000 children, over 1 MB: its walk is shared between two threads from the middle
// child on. `after` follows the root element.
std::string largeDocument(const std::vector<Planted>& planted, const std::string& after = "")
{
    std::string text = "<?xml version=\"1.0\"?><r xmlns:p=\"urn:p\" "
                       "xmlns:gml=\"http://www.opengis.net/gml/3.2\">";
    for (std::size_t k = 0; k < 60000; ++k) {
        const auto piece = std::find_if(planted.begin(), planted.end(),
                                        [&](const Planted& p) { return p.child == k; });
        text += piece != planted.end() ? piece->piece : "<p:c a=\"1\">texto</p:c>";
    }
    return text + "</r>" + after;
}

struct LargeCase {
    const char* name;
    std::vector<Planted> planted;
    std::string after;
    const char* found;  // the piece whose fault is given first, "" for none
    bool tooDeep;
    const char* reason;
};

// The fault given is the first in document order wherever it stands, one of XML itself before
// any of namespaces, as when one thread walks the whole tree.
TEST(WellFormedness, ALargeDocumentGivesItsFirstFault)
{
    const std::string control = "<c>x\x01y</c>";
    const std::string unbound = "<q:c/>";
    const std::string deep = nested(kMaxNesting);         // the root makes it one level deeper
    const std::string deepest = nested(kMaxNesting - 1);  // at the limit with the root
    const std::string comment = "<!-- \x02 -->";
    const char* xmlReason = "contiene caracteres que XML no admite en el elemento «c»";
    const std::vector<LargeCase> cases = {
        {"clean", {}, "", "", false, ""},
        {"at the limit in the second half", {{45000, deepest}}, "", "", false, ""},
        {"in the first half", {{10, control}}, "", "x\x01y", false, xmlReason},
        {"in the second half", {{45000, control}}, "", "x\x01y", false, xmlReason},
        {"in both halves",
         {{10, "<c>a\x01b</c>"}, {45000, control}},
         "",
         "a\x01b",
         false,
         xmlReason},
        {"after the root", {}, comment, " \x02", false, "contiene caracteres que XML no admite"},
        {"in the second half and after the root",
         {{45000, control}},
         comment,
         "x\x01y",
         false,
         xmlReason},
        {"too deep in the second half", {{45000, deep}}, "", "", true, ""},
        {"namespaces in the first half, XML in the second",
         {{10, unbound}, {45000, control}},
         "",
         "x\x01y",
         false,
         xmlReason},
        {"namespaces in the second half", {{45000, unbound}}, "", "q:c", false, "q"},
        {"namespaces in both halves", {{10, "<s:c/>"}, {45000, unbound}}, "", "s:c", false, "s"},
        {"namespaces after the root", {}, "<?p:q x?>", "p:q", false, "p:q"},
    };
    for (const LargeCase& c : cases) {
        std::string text = largeDocument(c.planted, c.after);
        const std::optional<XmlFault> fault = parseXml(*std::make_unique<pugi::xml_document>(),
                                                       text.data(), text.size(), nullptr, true);
        if (std::string(c.found).empty() && !c.tooDeep) {
            EXPECT_FALSE(fault) << c.name << ": " << (fault ? fault->reason : "");
            continue;
        }
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->tooDeep, c.tooDeep) << c.name;
        if (c.tooDeep)
            continue;
        // The in-place parse cut the text; the fault's piece stands where it stood.
        const std::string original = largeDocument(c.planted, c.after);
        EXPECT_EQ(fault->offset, static_cast<std::ptrdiff_t>(original.find(c.found)))
            << c.name << ": " << fault->reason;
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos)
            << c.name << ": " << fault->reason;
    }
}

// The elements of a text that is taken are counted in the walk, by both threads when it is shared.
TEST(WellFormedness, ATakenTextTellsHowManyElementsItHas)
{
    struct Counted {
        std::string text;
        std::size_t elements;
    };
    std::vector<Counted> cases = {
        {"<a><b/>texto<c>d</c><!-- <e/> --></a><?p q?>", 3},
        // The root, its 60,000 children, and three more nested in either half.
        {largeDocument({{10, "<p:c><p:d/><p:d/></p:c>"}, {45000, "<p:c><p:d/></p:c>"}},
                       "<!-- fin -->"),
         60004},
    };
    for (Counted& c : cases) {
        std::size_t elements = 0;
        EXPECT_FALSE(parseXml(*std::make_unique<pugi::xml_document>(), c.text.data(), c.text.size(),
                              nullptr, true, &elements));
        EXPECT_EQ(elements, c.elements);
    }
}

TEST(WellFormedness, SavedDeclarationNamesTheEncodingWritten)
{
    // pugixml reads an encoding it does not know as UTF-8, and every document is saved as UTF-8.
    Document doc;
    doc.loadString("<?xml version=\"1.0\" encoding=\"x-desconocida\" standalone=\"yes\"?><r>é</r>");
    EXPECT_EQ(
        doc.saveString().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0),
        0u)
        << doc.saveString();
}

}  // namespace
}  // namespace linderia::xml
