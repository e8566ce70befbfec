/*
 * Checks how a parcel is read from GML, first into a GmlReading and then, for some tests, on into
 * a ParcelEntry. Many tests build XML text with the fixture helpers, pass it through readText and
 * compare the fields and warnings of the result, with no dialog or file involved. loadInto covers
 * the second stage, in which applyGmlReading fills an entry and reports through scripted dialogs,
 * while readForeign reads sample files stored in the source tree. Coordinates and areas are
 * compared as text, so a change in decimals or trailing zeros fails a test even when the number is
 * equal. The tests share only constants, so they can run in any order.
 */
#include "gml/GmlReader.h"

#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>

#include "GmlTestFiles.h"
#include "gml/GmlWriter.h"
#include "gml/ParcelFile.h"
#include "gml/detail/ParcelTrees.h"
#include "parcel/Errors.h"
#include "support/ForeignGml.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::ParcelFixture;

// Warnings are compared whole and byte for byte, so accents, punctuation and spacing here must
// match the reader's text exactly.
constexpr const char* kSeveralParcels =
    "¡Atención! GML con varias geometrías definidas. Sólo se cargará la primera.";
constexpr const char* kSeveralSurfaces =
    "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";

// Runs the reader on text alone, starting from an empty GmlReading, so a field that holds a value
// afterwards was set by this reading. The document name is passed as an empty string, so tests
// that check a file name in a message take another route.
GmlReading readText(const std::string& text)
{
    xml::Document doc;
    doc.loadString(text);
    GmlReading reading;
    readGml(readParcelDocument(doc, ""), reading);
    return reading;
}

// Reads the file's first parcel into `entry` as "Cargar GML" fills the entry from one parcel.
void loadInto(ParcelEntry& entry, const std::string& path, Dialogs& dialogs)
{
    // The reading is completed before the entry is touched: if readFirstParcel or readGml throws,
    // applyGmlReading is not reached and the entry keeps its old contents. The bare file name,
    // without its folders, is what messages show.
    GmlReading reading;
    readGml(readFirstParcel(path, std::filesystem::path(path).filename().string()), reading);
    applyGmlReading(reading, entry, dialogs);
}

TEST(GmlReader, ReadsTheParcelOfOurOwnFile)
{
    ParcelFixture p;
    p.ref = "ABC-1";
    p.area = "1234.5";
    // Selects the unprefixed spelling of the identifier; the reference must come out the same in
    // both, which a later test checks for each namespace.
    p.prefixedIds = false;
    // The list alternates x and y, so its eight numbers give four entries in MX and four in MY.
    // The fractional 500000.5 beside whole numbers shows that each value keeps the form it has in
    // the file.
    p.rings = {"500000.5 4400000 500010 4400000 500010 4400010 500000.5 4400000"};
    const GmlReading r = readText(test::parcelFile(p));
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.ERefCatas, "ABC-1");
    EXPECT_EQ(r.kind, ReferenceKind::Local);
    EXPECT_EQ(r.ESup, "1234.5");
    EXPECT_EQ(r.CBHuso, "30");
    EXPECT_EQ(r.MX, (Lines{"500000.5", "500010", "500010", "500000.5"}));
    EXPECT_EQ(r.MY, (Lines{"4400000", "4400000", "4400010", "4400000"}));
}

// The writer's own output read back gives the entry it was written from.
TEST(GmlReader, GivesBackWhatCrearGmlWrote)
{
    xml::Document plantilla;
    plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    test::TempFolder folder;
    ParcelEntry written;
    written.ERefCatas = "Finca7";
    written.kind = ReferenceKind::Local;
    written.ESup = "100";
    written.CBHuso = "31";
    written.MX = {"0", "10", "10", "0", "0"};
    written.MY = {"0", "0", "10", "10", "0"};
    test::ScriptedDialogs writerDialogs;
    // The answer has to be queued before creaGML runs, since the writer gets its target path from
    // the dialogs.
    writerDialogs.fileAnswers.push_back(folder.file("finca.gml"));
    // An assertion that ends the test, because without a written file the comparison below would
    // mean nothing.
    ASSERT_EQ(creaGML(written, plantilla, NumberSettings{}, writerDialogs), Outcome::Done);

    ParcelEntry read;
    // A leftover coordinate shows that loading replaces the lists: if it appended, MX would begin
    // with "old" and differ from what was written.
    read.MX = {"old"};
    test::ScriptedDialogs dialogs;
    loadInto(read, folder.file("finca.gml"), dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(read.ERefCatas, written.ERefCatas);
    EXPECT_EQ(read.kind, written.kind);
    EXPECT_EQ(read.ESup, written.ESup);
    EXPECT_EQ(read.CBHuso, written.CBHuso);
    EXPECT_EQ(read.MX, written.MX);
    EXPECT_EQ(read.MY, written.MY);
}

struct ZoneCase {
    const char* name;
    const char* srsName;
    const char* zone;  // nullptr: the entry's zone stays, and a warning names the system

    // GoogleTest finds this function through the argument's type and prints the row's name in
    // failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const ZoneCase& row, std::ostream* out) { *out << row.name; }
};

class ZoneFromSrsName : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneFromSrsName, ComesFromTheWholeEpsgCode)
{
    ParcelFixture p;
    p.ref = "R";
    p.srsName = GetParam().srsName;
    const GmlReading r = readText(test::parcelFile(p));
    // Rows with a zone must also be free of warnings. The other rows go on to the checks below,
    // where the zone must be unset and not an empty string.
    if (GetParam().zone) {
        EXPECT_EQ(r.CBHuso, GetParam().zone);
        EXPECT_TRUE(r.warnings.empty());
        return;
    }
    EXPECT_EQ(r.CBHuso, std::nullopt);
    ASSERT_EQ(r.warnings.size(), 1u);
    // Only the fixed part of the message is matched; the full text is printed if the match fails.
    EXPECT_NE(r.warnings.front().find("no es una proyección UTM que acepte el Catastro"),
              std::string::npos)
        << r.warnings.front();
}

// The zone is the end of an accepted code: 32628 gives 28 and 25831 gives 31. Taking the last two
// digits of any code would turn 4258 into 58 and 4326 into 26, so the geographic rows guard
// against that shortcut. "7" and "EPSG:ñá" cover input too short for two digits and input with
// multi-byte characters. Row names become part of the test names, so they must be unique and
// contain no punctuation.
INSTANTIATE_TEST_SUITE_P(
    GmlReader, ZoneFromSrsName,
    testing::Values(ZoneCase{"Canarias", "http://www.opengis.net/def/crs/EPSG/0/32628", "28"},
                    ZoneCase{"Huso29", "http://www.opengis.net/def/crs/EPSG/0/25829", "29"},
                    ZoneCase{"Huso31", "http://www.opengis.net/def/crs/EPSG/0/25831", "31"},
                    ZoneCase{"Urn", "urn:ogc:def:crs:EPSG::25830", "30"},
                    ZoneCase{"ShortForm", "EPSG:25830", "30"},
                    ZoneCase{"GeographicEtrs89", "urn:ogc:def:crs:EPSG::4258", nullptr},
                    ZoneCase{"GeographicWgs84", "EPSG:4326", nullptr},
                    ZoneCase{"OneCharacter", "7", nullptr},
                    ZoneCase{"WideCharacters", "EPSG:ñá", nullptr}),
    [](const testing::TestParamInfo<ZoneCase>& row) { return std::string(row.param.name); });

TEST(GmlReader, BothSpellingsOfTheIdentifierReadAlike)
{
    // Covers the six combinations of two spellings and three namespaces.
    for (const bool prefixed : {true, false}) {
        for (const char* ns : {"ES.LOCAL.CP", "ES.SDGC.CP", "ES.LOCAL.CP."}) {
            ParcelFixture p;
            p.ref = "12345678901234";
            p.prefixedIds = prefixed;
            p.nameSpace = ns;
            const GmlReading r = readText(test::parcelFile(p));
            // Only the exact namespace ES.LOCAL.CP means a local reference; with a dot added at
            // the end it already counts as cadastral. The reference has 14 characters in every
            // round, so the kind cannot come from its length or shape.
            const ReferenceKind expected =
                std::string(ns) == "ES.LOCAL.CP" ? ReferenceKind::Local : ReferenceKind::Cadastral;
            EXPECT_EQ(r.kind, expected) << ns << (prefixed ? " prefixed" : " unprefixed");
            EXPECT_EQ(r.ERefCatas, "12345678901234");
        }
    }
}

// Ends in a slash because readForeign appends the bare file name directly.
const std::string kForeign = std::string(LINDERIA_SOURCE_DIR) + "/tests/files/foreign/";

// Goes through readParcelFile, so the samples are read from disk, and returns the reading without
// applying it to an entry.
GmlReading readForeign(const std::string& name)
{
    GmlReading reading;
    readGml(readParcelFile(kForeign + name, name), reading);
    return reading;
}

// A closed rectangle of 40 by 25, which agrees with the area of 1000 expected from these files.
// The fifth point repeats the first and must be kept, as must the ".00" endings.
const Lines kForeignXs{"500000.00", "500040.00", "500040.00", "500000.00", "500000.00"};
const Lines kForeignYs{"4400000.00", "4400000.00", "4400025.00", "4400025.00", "4400000.00"};

// Every value comes from the parcel itself: not the reference of a boundary before it, the area
// of a property unit, the line of a boundary or the identifier of the data set.
TEST(GmlReader, TakesNothingFromOtherFeaturesOrTheDataSet)
{
    const GmlReading beside = readForeign("limites-y-unidades.gml");
    EXPECT_EQ(beside.ERefCatas, "ParcelaSiete");
    EXPECT_EQ(beside.kind, ReferenceKind::Local);
    EXPECT_EQ(beside.ESup, "1000");
    EXPECT_EQ(beside.MX, kForeignXs);
    EXPECT_EQ(beside.MY, kForeignYs);
    // Skipped features are counted by type in a single warning, and the parcel's own values are
    // still read in full.
    ASSERT_EQ(beside.warnings.size(), 1u);
    EXPECT_NE(beside.warnings.front().find("1 cp:BasicPropertyUnit y 1 cp:CadastralBoundary"),
              std::string::npos);

    // The namespace here is not the local one, so the kind is cadastral even though the reference
    // is not a Spanish one.
    const GmlReading dutch = readForeign("conjunto-holandes.gml");
    EXPECT_EQ(dutch.ERefCatas, "AMR03N1234");
    EXPECT_EQ(dutch.kind, ReferenceKind::Cadastral);
    EXPECT_EQ(dutch.CBHuso, "31");
    EXPECT_EQ(dutch.MX, kForeignXs);
    EXPECT_TRUE(dutch.warnings.empty());
}

struct ForeignCase {
    const char* name;
    const char* file;
    const char* ref;
    const char* zone;

    // Prints the row's name in failures, as for the zone rows.
    friend void PrintTo(const ForeignCase& row, std::ostream* out) { *out << row.name; }
};

class ForeignFile : public testing::TestWithParam<ForeignCase> {};

// Matched by namespace, whatever the prefixes; the zone from wherever the reference system is
// stated; Cadastral Parcels 3.0 read as 4.0.
TEST_P(ForeignFile, LoadsItsParcelWhole)
{
    const GmlReading r = readForeign(GetParam().file);
    EXPECT_EQ(r.ERefCatas, GetParam().ref);
    EXPECT_EQ(r.ESup, "1000");
    EXPECT_EQ(r.CBHuso, GetParam().zone);
    EXPECT_EQ(r.MX, kForeignXs);
    EXPECT_EQ(r.MY, kForeignYs);
    EXPECT_TRUE(r.warnings.empty());
}

// The first row expects zone 29 while the others expect 30, so a reader that fell back on a fixed
// 30 when the parcel's geometry lacks the system would fail.
INSTANTIATE_TEST_SUITE_P(
    GmlReader, ForeignFile,
    testing::Values(ForeignCase{"SrsNameOnTheMultiSurface", "srs-en-multisurface.gml", "Huerta",
                                "29"},
                    ForeignCase{"OtherPrefixes", "prefijos-propios.gml", "Prefijos", "30"},
                    ForeignCase{"CadastralParcelsThree", "cp30.gml", "Antigua", "30"}),
    [](const testing::TestParamInfo<ForeignCase>& row) { return std::string(row.param.name); });

TEST(GmlReader, WarnsOfSeveralParcelsAndSurfacesAndReadsTheFirst)
{
    ParcelFixture a;
    a.ref = "A";
    a.area = "11";
    a.rings = {"1 2 3 4"};
    ParcelFixture b;
    b.ref = "B";
    b.area = "22";
    b.rings = {"5 6 7 8"};
    // Each parcel has one surface, yet both warnings are expected, parcels first: the surfaces of
    // the second parcel count too. Only A's values may appear, so "1 2 3 4" gives MX 1 and 3.
    const GmlReading two = readText(test::collectionXml(test::memberXml(a) + test::memberXml(b)));
    EXPECT_EQ(two.warnings, (std::vector<std::string>{kSeveralParcels, kSeveralSurfaces}));
    EXPECT_EQ(two.ERefCatas, "A");
    EXPECT_EQ(two.ESup, "11");
    EXPECT_EQ(two.MX, (Lines{"1", "3"}));

    // Now one parcel with two rings, which the fixture writes as separate surfaces: only the
    // surface warning remains, and the second ring adds nothing to either list.
    a.rings = {"1 2 3 4", "5 6 7 8"};
    const GmlReading twoSurfaces = readText(test::parcelFile(a));
    EXPECT_EQ(twoSurfaces.warnings, std::vector<std::string>{kSeveralSurfaces});
    EXPECT_EQ(twoSurfaces.MX, (Lines{"1", "3"}));
    EXPECT_EQ(twoSurfaces.MY, (Lines{"2", "4"}));
}

// One coordinate text with the two lists it must split into. The lists are stored separately
// because they may differ in length.
struct PositionsCase {
    const char* name;
    const char* text;
    Lines mx;
    Lines my;

    friend void PrintTo(const PositionsCase& row, std::ostream* out) { *out << row.name; }
};

class PositionListSplit : public testing::TestWithParam<PositionsCase> {};

// Other producers write one pair per line, indented, or with tabs; every form of whitespace
// separates, as in an XML list, and single blanks give what they always gave.
TEST_P(PositionListSplit, SplitsAtAnyRunOfWhitespace)
{
    ParcelFixture p;
    p.rings = {GetParam().text};
    const GmlReading r = readText(test::parcelFile(p));
    EXPECT_EQ(r.MX, GetParam().mx);
    EXPECT_EQ(r.MY, GetParam().my);
}

const Lines kXs{"4566098.5790", "4566110.25"};
const Lines kYs{"396376.2910", "396380"};

// Values go alternately to MX and MY, so the odd "1 2 3" gives MX 1 and 3 but MY only 2, with no
// error and no padding. An XML parser turns a literal carriage return and line feed into one line
// feed, whereas &#13; reaches the reader as a real carriage return; hence the separate row of
// character references. Commas and semicolons do not separate: "1,5 2;3" is one pair.
INSTANTIATE_TEST_SUITE_P(
    GmlReader, PositionListSplit,
    testing::Values(
        PositionsCase{"SingleBlanks", "4566098.5790 396376.2910 4566110.25 396380", kXs, kYs},
        PositionsCase{"OnePairPerLine", "4566098.5790 396376.2910\n4566110.25 396380", kXs, kYs},
        PositionsCase{"Indented",
                      "\n        4566098.5790 396376.2910\n        4566110.25 396380\n      ", kXs,
                      kYs},
        PositionsCase{"Tabs", "4566098.5790\t396376.2910\t4566110.25\t396380", kXs, kYs},
        PositionsCase{"CarriageReturns", "4566098.5790 396376.2910\r\n4566110.25 396380\r\n", kXs,
                      kYs},
        PositionsCase{"CharacterReferences",
                      "4566098.5790&#9;396376.2910&#13;&#10;4566110.25&#13;396380", kXs, kYs},
        PositionsCase{"RunsOfBlanks", "  4566098.5790  396376.2910   4566110.25 396380 ", kXs, kYs},
        PositionsCase{"OddCount", "1 2 3", {"1", "3"}, {"2"}},
        PositionsCase{"OtherCharactersStayInTheValue", "1,5 2;3", {"1,5"}, {"2;3"}}),
    [](const testing::TestParamInfo<PositionsCase>& row) { return std::string(row.param.name); });

// The cadastre's download reads as our own files do.
TEST(GmlReader, ReadsTheFirstParcelOfACadastreDownload)
{
    // The square has sides of 20 and so encloses 400, but the stated area is 1041.63. Expecting
    // the latter shows that ESup is copied from the file and not computed from the outline.
    test::WfsParcel first{"9872023VH5797S", "1041.63", {{test::wfsSquare(500000, 4400000), {}}}};
    test::WfsParcel second{"9872024VH5797S", "400", {{test::wfsSquare(600000, 4500000), {}}}};
    const GmlReading r = readText(test::wfsDownload({first}));
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.ERefCatas, "9872023VH5797S");
    EXPECT_EQ(r.kind, ReferenceKind::Cadastral);
    EXPECT_EQ(r.ESup, "1041.63");
    EXPECT_EQ(r.CBHuso, "30");
    EXPECT_EQ(r.MX,
              (Lines{"500000.0000", "500020.0000", "500020.0000", "500000.0000", "500000.0000"}));
    EXPECT_EQ(r.MY, (Lines{"4400000.0000", "4400000.0000", "4400020.0000", "4400020.0000",
                           "4400000.0000"}));

    const GmlReading two = readText(test::wfsDownload({first, second}));
    EXPECT_EQ(two.warnings, (std::vector<std::string>{kSeveralParcels, kSeveralSurfaces}));
    EXPECT_EQ(two.ERefCatas, "9872023VH5797S");
    // Adding a second parcel must leave the outline of the first unchanged.
    EXPECT_EQ(two.MX, r.MX);
}

// The singular has its own wording, so the count cannot simply be inserted into the plural
// sentence.
constexpr const char* kOneHole =
    "Aviso. La parcela tiene 1 hueco (anillo interior) que no se puede cargar: solo se ha "
    "cargado el contorno exterior.";

// Expected warning for two or more interior rings; a single one uses kOneHole.
std::string holes(int n)
{
    return "Aviso. La parcela tiene " + std::to_string(n) +
           " huecos (anillos interiores) que no se pueden cargar: solo se ha cargado el contorno "
           "exterior.";
}

// A document and the exact warnings it must raise, in order; an empty list means that nothing is
// lost.
struct LossCase {
    const char* name;
    std::string file;
    std::vector<std::string> warnings;

    friend void PrintTo(const LossCase& row, std::ostream* out) { *out << row.name; }
};

class WhatTheEntryCannotHold : public testing::TestWithParam<LossCase> {};

// The entry holds one outline: interior rings, and surfaces past the first, are lost, and the
// reading says so before anything is filled; the outline read is the first exterior ring.
TEST_P(WhatTheEntryCannotHold, IsNamedInAWarning)
{
    const GmlReading r = readText(GetParam().file);
    EXPECT_EQ(r.warnings, GetParam().warnings);
    // Every row has the same outer square first, so its corner and its five points identify the
    // outline. A hole or a second surface read by mistake would start at another x or add points.
    EXPECT_EQ(r.MX.front(), "500000.0000");
    EXPECT_EQ(r.MX.size(), 5u);
}

// Holes with sides of 5 and 2 inside the outer square of side 20. The areas in the table follow
// from them: 400 - 25 = 375 with one hole, 375 - 4 = 371 with both, and 800 - 25 - 4 = 771 for two
// surfaces.
const std::vector<std::string> kHole = test::wfsSquare(500005, 4400005, 5);
const std::vector<std::string> kOtherHole = test::wfsSquare(500012, 4400012, 2);
const std::vector<std::string> kOuter = test::wfsSquare(500000, 4400000);

// One surface of two polygon patches, which holds a single gml:surfaceMember.
std::string twoPatches()
{
    std::string text = test::wfsDownload({{"9872023VH5797S", "400", {{kOuter, {}}}}});
    const std::string patchEnd = "</gml:PolygonPatch>";
    // Position just after the first closing tag, so the new patch becomes a sibling of the first
    // one. The search depends on wfsDownload writing the tag with exactly this gml prefix.
    const std::size_t at = text.find(patchEnd) + patchEnd.size();
    return text.insert(at, "<gml:PolygonPatch><gml:exterior><gml:LinearRing>" +
                               test::wfsPosList(test::wfsSquare(500100, 4400000)) +
                               "</gml:LinearRing></gml:exterior></gml:PolygonPatch>");
}

// Holes are totalled over all surfaces, including those that are not loaded: one hole in each of
// two surfaces gives a single warning for 2, placed after the surface warning. The two patches
// raise the surface warning although they share one gml:surfaceMember, so counting members alone
// would miss the second outline.
INSTANTIATE_TEST_SUITE_P(
    GmlReader, WhatTheEntryCannotHold,
    testing::Values(
        LossCase{"NoHole", test::wfsDownload({{"9872023VH5797S", "400", {{kOuter, {}}}}}), {}},
        LossCase{"OneHole",
                 test::wfsDownload({{"9872023VH5797S", "375", {{kOuter, {kHole}}}}}),
                 {kOneHole}},
        LossCase{"TwoHoles",
                 test::wfsDownload({{"9872023VH5797S", "371", {{kOuter, {kHole, kOtherHole}}}}}),
                 {holes(2)}},
        LossCase{"HolesOfTwoSurfaces",
                 test::wfsDownload({{"9872023VH5797S",
                                     "771",
                                     {{kOuter, {kHole}},
                                      {test::wfsSquare(500100, 4400000), {kOtherHole}}}}}),
                 {"¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.",
                  holes(2)}},
        LossCase{"TwoPatchesOfOneSurface",
                 twoPatches(),
                 {"¡Atención! GML con varias superficies definidas. Sólo se cargará la primera."}}),
    [](const testing::TestParamInfo<LossCase>& row) { return std::string(row.param.name); });

// Values the reading leaves unset do not overwrite the entry, while the coordinate lists are
// replaced even by empty ones. The user therefore keeps the reference, kind, area and zone but
// loses the old outline.
TEST(GmlReader, DocumentWithoutParcelChangesOnlyTheLists)
{
    test::TempFolder folder;
    ParcelEntry entry;
    entry.ERefCatas = "keep";
    entry.kind = ReferenceKind::Local;
    entry.ESup = "9";
    entry.CBHuso = "29";
    entry.MX = {"1"};
    entry.MY = {"2"};
    test::ScriptedDialogs dialogs;
    loadInto(entry, folder.write("otro.gml", "<otro><cosa>1</cosa></otro>"), dialogs);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Aviso. El archivo «otro.gml» no contiene ninguna parcela "
                                       "catastral (cp:CadastralParcel): no se ha leído ningún "
                                       "dato."});
    EXPECT_EQ(entry.ERefCatas, "keep");
    EXPECT_EQ(entry.kind, ReferenceKind::Local);
    EXPECT_EQ(entry.ESup, "9");
    EXPECT_EQ(entry.CBHuso, "29");
    EXPECT_TRUE(entry.MX.empty());
    EXPECT_TRUE(entry.MY.empty());
}

// An exterior ring without coordinates is named with its file and line before anything is
// filled; an element the parcel leaves empty is a value it does not give.
TEST(GmlReader, AnEmptyRingIsNamedAndAnEmptyValueLeftUnset)
{
    ParcelFixture p;
    p.ref = "R1";
    p.rings = {""};
    test::TempFolder folder;
    const std::string path = folder.write("f.gml", test::parcelFile(p));
    GmlReading reading;
    try {
        readGml(readFirstParcel(path, "f.gml"), reading);
        // Reached only if nothing was thrown; it fails the test and leaves it at once.
        FAIL() << "an empty ring was read";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "El anillo exterior de la primera parcela del archivo «f.gml» "
                               "(línea 2) no tiene coordenadas (gml:posList vacío).");
    }
    // The parcel does have a reference, R1, so finding it unset shows that the ring is checked
    // before any field is stored.
    EXPECT_FALSE(reading.ERefCatas);
    EXPECT_FALSE(reading.ESup);
    EXPECT_TRUE(reading.MX.empty());

    // Read from its text, the message gives the line too.
    GmlReading withLines;
    // EXPECT_THROW checks only the type, so the inner handler inspects the message first and then
    // rethrows the same exception for the macro to see.
    EXPECT_THROW(
        try {
            readGml(readParcelText(test::parcelFile(p), "f.gml"), withLines);
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find("«f.gml» (línea "), std::string::npos) << e.what();
            throw;
        },
        PlatformError);

    // With a valid ring the empty area element no longer stops the reading: ESup stays unset, not
    // an empty string, and the reference is still read.
    p.rings = {"1 2 3 4 5 6 1 2"};
    p.area = "";
    const GmlReading noArea = readText(test::parcelFile(p));
    EXPECT_EQ(noArea.ESup, std::nullopt);
    EXPECT_EQ(noArea.ERefCatas, "R1");
}

}  // namespace
}  // namespace linderia
