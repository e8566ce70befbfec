// What the loader refuses after parsing. A document of 100,000 nested elements once overflowed
// the stack of the node searches (which go down one call per level) and of the release of the
// kept child lists; documents nested deeper than 256 levels are now refused, and everything that
// walks a document works at that depth. Bytes that are not XML characters, or an attribute given
// twice, were once loaded and then saved by the grouping into a file no XML reader accepts.
#include "gml/LoadChecks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gml/GmlReader.h"
#include "gml/NodeSearch.h"
#include "gml/OccurrenceIndex.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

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

    EXPECT_EQ(buscaNodo("gml:posList", doc.topLevel()).readValue(), "1 2");
    EXPECT_EQ(CuentaOcurrencias("gml:posList", doc.topLevel()), 1);
    EXPECT_TRUE(buscaOcurrencia("gml:posList", doc.topLevel(), 3));
    EXPECT_TRUE(linderia::OccurrenceIndex("gml:posList", doc.topLevel()).at(1));
    GmlReading reading;
    readGml(doc, reading);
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
