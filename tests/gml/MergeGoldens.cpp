// Writes the golden cases of the grouping: for each case, its input files, its caso.txt and what
// the grouping saves and says in either mode. The cases are the inputs of the grouping's tests,
// the other producers' files of tests/files/foreign, downloads shaped as the cadastre's, and
// every input of the grouping's fuzz corpus and regressions. Run it through the build:
//   cmake --build build --target merge-goldens
// It replaces golden/merge/cases and golden/merge/fuzz whole; MergeGoldenTest only reads them.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GmlTestFiles.h"
#include "gml/GmlWriter.h"
#include "gml/XmlDocument.h"
#include "parcel/Numbers.h"
#include "support/ForeignGml.h"
#include "support/MergeGolden.h"

namespace {

namespace fs = std::filesystem;
using namespace linderia;
using test::parcel;
using test::ParcelFixture;
using test::WfsParcel;
using test::wfsSquare;

// Fixtures and fuzz inputs are found from this root, so the result does not depend on the folder
// the program is started in.
const fs::path kSource = LINDERIA_SOURCE_DIR;

struct Input {
    std::string name;
    std::string bytes;
};

// One folder of the golden tree before it is written. `folder` is relative to cases or fuzz and
// must be unique there, or writeCase throws. `script` is what caso.txt will hold and what both
// modes are run with; `inputs` are the bytes put on disk.
struct GoldenCase {
    std::string folder;
    test::MergeCase script;
    std::vector<Input> inputs;  // written beside caso.txt; a listed file may be left out
};

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps line ends as they are, which matters where files are compared byte for
    // byte.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered and sets the stream's error state if that fails, so
    // the check has to come after it: a full disk may show up only here.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string readSource(const fs::path& relative)
{
    const std::optional<std::string> bytes = test::fileBytes(kSource / relative);
    // The exception reaches main, which ends with 1; a fixture that cannot be read does not turn
    // into an empty input.
    if (!bytes)
        throw std::runtime_error("cannot read " + (kSource / relative).string());
    return *bytes;
}

// A case whose inputs are the listed files, in that order.
GoldenCase inputsCase(std::string folder, std::string comment, std::vector<Input> inputs)
{
    GoldenCase c;
    c.folder = std::move(folder);
    c.script.comments = {std::move(comment)};
    // The names are copied into the script before the inputs are moved away below; in the other
    // order the list of files would be empty.
    for (const Input& input : inputs)
        c.script.files.push_back(input.name);
    c.inputs = std::move(inputs);
    return c;
}

// Sets the group's name in the script. Cases built without it keep the name a MergeCase starts
// with.
GoldenCase named(GoldenCase c, std::string name)
{
    c.script.name = std::move(name);
    return c;
}

// --- The grouping's tests: GmlMergeTest and CliGmlTest ----------------------------------------

ParcelFixture unprefixed(ParcelFixture p)
{
    // Works on a copy, so the same fixture can be used in both spellings within one case.
    p.prefixedIds = false;
    return p;
}

Input file(const std::string& name, const ParcelFixture& p)
{
    return {name, test::parcelFile(p)};
}

// The triangle's long side runs from 30 40 to 10 20, and kRingB has an edge from 15 25 to 30 40 on
// that same line, with the rest of its shape on the other side. The two therefore share a boundary
// without overlapping, although 15 25 is a vertex of kRingB alone.
const char* const kRingA = "10 20 30 20 30 40 10 20";
const char* const kRingB = "5 25 15 25 30 40 35 45 5 45 5 25";
// The ring that the refused unions are measured against: their second parcels are placed around
// its side x = 10.
const char* const kSquare = "0 0 10 0 10 10 0 10 0 0";

// A square parcel written by Crear GML from the installed template, as GroupingOfWrittenFiles
// writes it.
Input crear(const std::string& ref, double x0, const std::string& name)
{
    // Loaded anew on each call, so no two written parcels share one template document.
    xml::Document plantilla;
    plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    ParcelEntry entry = test::squareEntry(ref, x0);
    const fs::path scratch = fs::temp_directory_path() / ("linderia-golden-" + name);
    // Stands in for the user: the one answer queued is the path creaGML is to save to.
    test::ScriptedDialogs writer;
    writer.fileAnswers.push_back(scratch.string());
    // Any other outcome stops the program, so no case is frozen from a parcel that was not
    // written.
    if (creaGML(entry, plantilla, NumberSettings{}, writer) != Outcome::Done)
        throw std::runtime_error("Crear GML did not write " + name);
    // The bytes have to be read before the scratch file is removed. The input then goes by `name`,
    // the name it gets in the case's folder, and not by the scratch path.
    const std::optional<std::string> bytes = test::fileBytes(scratch);
    fs::remove(scratch);
    return {name, bytes.value_or("")};
}

std::vector<GoldenCase> groupingTestCases()
{
    std::vector<GoldenCase> cases;
    // The arguments are the reference, the area, the two corners of the box and the ring. The ring
    // 1 2 3 4 1 2 goes to a second point and back and encloses nothing: the cases using r and ra
    // turn on members and references, not on shapes.
    const ParcelFixture r = parcel("R", "1", "", "", "1 2 3 4 1 2");
    const ParcelFixture ra = parcel("RA", "1", "", "", "1 2 3 4 1 2");

    // The two members differ in all that may vary: RA has prefixed identifiers and a box, RB has
    // neither.
    cases.push_back(inputsCase(
        "collection-keeps-every-member", "GmlMerge.CollectionKeepsEveryMemberAsRead",
        {file("a.gml", parcel("RA", "100", "10 20", "30 40", kRingA)),
         file("b.gml", unprefixed(parcel("RB", "50", "", "", "5 25 35 25 35 45 5 25")))}));
    // The same reference three times, so the third member meets two earlier ones. The middle one
    // writes its identifier unprefixed, so the references have to be found equal across both
    // spellings.
    cases.push_back(
        inputsCase("equal-references",
                   "GmlMerge.CollectionReportsEachEarlierEqualReferenceAndStillAddsTheMember",
                   {file("a.gml", r), file("b.gml", unprefixed(r)), file("c.gml", r)}));
    {
        // A member that holds no parcel at all.
        const std::string zoning =
            "<gml:featureMember><cp:CadastralZoning gml:id=\"Z1\"/></gml:featureMember>";
        // A parcel with a gml:id and an area but no inspireId, so it has no reference to compare.
        const std::string anonymous =
            "<gml:featureMember><cp:CadastralParcel gml:id=\"ANON\"><cp:areaValue>5"
            "</cp:areaValue></cp:CadastralParcel></gml:featureMember>";
        // RA stands in both files, with the zoning and the nameless parcel between its two
        // appearances: the one real repetition has to be told from the members around it.
        cases.push_back(inputsCase(
            "members-without-parcel-or-reference",
            "GmlMerge.CollectionLeavesOutMembersWithoutParcelAndComparesOnlyKnownReferences",
            {{"a.gml", test::collectionXml(test::memberXml(ra) + zoning)},
             {"b.gml", test::collectionXml(anonymous + test::memberXml(ra))}}));
    }
    {
        const auto id = [](const std::string& text) {
            return "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/"
                   "3.3\"><localId>" +
                   text + "</localId></Identifier></cp:inspireId>";
        };
        // Every feature gets the same gml:id "P", so features can be told apart by their localId
        // and not by that attribute.
        const auto member = [](const std::string& feature, const std::string& ids) {
            return "<gml:featureMember><cp:" + feature + " gml:id=\"P\">" + ids +
                   "</cp:" + feature + "></gml:featureMember>";
        };
        // B2 is a parcel in a.gml, but in b.gml it is a boundary placed before the parcel B1.
        // Taking the first localId of b.gml for its parcel's would give B2 and a repetition that
        // does not exist.
        cases.push_back(inputsCase(
            "each-parcels-own-reference", "GmlMerge.CollectionTakesEachParcelsOwnReference",
            {{"a.gml", test::collectionXml(member("CadastralParcel", id("B2")))},
             {"b.gml", test::collectionXml(member("CadastralBoundary", id("B2")) +
                                           member("CadastralParcel", id("B1")))}}));
    }
    {
        ParcelFixture a = parcel("RA", "100", "10 20", "30 40", kRingA);
        // RA's namespace now differs from RB's, which keeps the fixture's default.
        a.nameSpace = "ES.SDGC.CP";
        // Worked through, the areas 100 and 50 add up to 150, and the boxes 10 20 to 30 40 and 5
        // 25 to 35 45 join into 5 20 to 35 45. The shapes meet along the slanted line that kRingA
        // and kRingB share.
        cases.push_back(named(
            inputsCase(
                "sum-box-and-union", "GmlMerge.OneParcelSumsTheAreaJoinsTheBoxAndUnitesTheSurfaces",
                {file("a.gml", a), file("b.gml", parcel("RB", "50", "5 25", "35 45", kRingB))}),
            "N"));
    }
    // The shared side x = 500010 is written as 500010.00 in one file and as 500010, 500010.0003
    // and 500010.0004 in the other. The last stands at half height, where the first parcel has no
    // vertex, so the sides match only to within 0.4 mm.
    cases.push_back(named(
        inputsCase("positions-as-members-wrote-them",
                   "GmlMerge.OneParcelWritesEachPositionAsAMemberWroteIt",
                   {file("a.gml", parcel("OESTE", "100", "", "",
                                         "500000.00 4400000.00 500010.00 4400000.00 500010.00 "
                                         "4400010.00 500000.00 4400010.00 500000.00 4400000.00")),
                    file("b.gml", parcel("ESTE", "100", "", "",
                                         "500010 4400000 500020.000 4400000 500020.000 4400010 "
                                         "500010.0003 4400010 500010.0004 4400005 500010 "
                                         "4400000"))}),
        "N"));
    // U is a 30 by 30 square less a notch 10 wide and 20 high, which gives its area of 700. The
    // bar, 30 by 10, lies across the open top, so the notch from 10 10 to 20 30 becomes a closed
    // courtyard.
    cases.push_back(named(
        inputsCase("courtyard", "GmlMerge.OneParcelKeepsACourtyardAsAnInteriorRingAndDropsSlivers",
                   {file("u.gml", parcel("U", "700", "", "",
                                         "0 0 30 0 30 30 20 30 20 10 10 10 10 30 0 30 0 0")),
                    file("bar.gml", parcel("BARRA", "300", "", "", "0 30 30 30 30 40 0 40 0 30"))}),
        "PATIO"));
    // E's left side bends to x = 10.0015 at y = 5, while W's stays at x = 10. Between them lies a
    // closed triangle 10 high and 1.5 mm wide, 0.0075 in area, which has the form of a courtyard
    // but is a mere sliver.
    cases.push_back(named(
        inputsCase("sliver-of-a-gap",
                   "GmlMerge.OneParcelKeepsACourtyardAsAnInteriorRingAndDropsSlivers",
                   {file("w.gml", parcel("W", "200", "", "", "0 0 10 0 10 10 10 20 0 20 0 0")),
                    file("e.gml", parcel("E", "200", "", "",
                                         "10 0 20 0 20 20 10 20 10 10 10.0015 5 10 0"))}),
        "N"));
    {
        // RB1 gets a second ring beside its first, so one parcel brings two surfaces.
        ParcelFixture b1 = parcel("RB1", "20", "1 0", "3 1", "1 0 2 0 2 1 1 1 1 0");
        b1.rings.push_back("2 0 3 0 3 1 2 1 2 0");
        // Five unit squares in a row from x = 0 to x = 5, spread over four parcels and three
        // files; their areas 10, 20, 30 and 40 add up to 100. If one surface were skipped, the row
        // would break or come out short. The zoning member adds nothing to it.
        cases.push_back(named(
            inputsCase("every-surface-across-files",
                       "GmlMerge.OneParcelUnitesEverySurfaceOfEveryMemberAcrossFiles",
                       {file("a.gml", parcel("RA", "10", "0 0", "1 1", "0 0 1 0 1 1 0 1 0 0")),
                        {"b.gml", test::collectionXml(
                                      test::memberXml(b1) +
                                      test::memberXml(unprefixed(
                                          parcel("RB2", "30", "", "", "3 0 4 0 4 1 3 1 3 0"))) +
                                      "<gml:featureMember><cp:CadastralZoning gml:id=\"Z1\"/>"
                                      "</gml:featureMember>")},
                        file("c.gml", parcel("RC", "40", "4 0", "5 1", "4 0 5 0 5 1 4 1 4 0"))}),
            "Grupo_1"));
    }
    {
        // The same shapes as sum-box-and-union, but with unprefixed identifiers and no boxes. RB's
        // ring has a line break between two of its positions, so any white space has to separate
        // them.
        ParcelFixture a = unprefixed(parcel("RA", "100", "", "", kRingA));
        a.nameSpace = "ES.SDGC.CP";
        cases.push_back(named(
            inputsCase("our-own-files", "GmlMerge.OneParcelOfOurOwnFiles",
                       {file("a.gml", a),
                        file("b.gml", unprefixed(parcel("RB", "50", "", "",
                                                        "5 25 15 25\n30 40 35 45 5 45 5 25")))}),
            "N"));
    }
    {
        // The ring is a lone "@", which lets the replacement below find the whole posList by its
        // exact text.
        std::string b = test::memberXml(parcel("RB", "50", "", "", "@"));
        // Replaces the first occurrence and throws when there is none. If the fixtures' XML
        // changes, the program stops here instead of freezing a case that no longer holds
        // polygons.
        const auto replace = [&b](const std::string& from, const std::string& to) {
            const std::size_t at = b.find(from);
            if (at == std::string::npos)
                throw std::runtime_error("no " + from);
            b.replace(at, from.size(), to);
        };
        // The three replacements turn the Surface with its patch into a plain Polygon, close it to
        // match, and write the positions one by one. Those six positions are the ones of kRingB,
        // so the shape is the same as in the cases above.
        replace("<gml:Surface gml:id=\"Surface_ES.LOCAL.CP.RB.0\" srsName=\"" +
                    ParcelFixture{}.srsName + "\"><gml:patches><gml:PolygonPatch>",
                "<gml:Polygon gml:id=\"RB.geom.0\">");
        replace("</gml:PolygonPatch></gml:patches></gml:Surface>", "</gml:Polygon>");
        replace("<gml:posList srsDimension=\"2\">@</gml:posList>",
                "<gml:pos>5 25</gml:pos><gml:pos>15 25</gml:pos><gml:pos>30 40</gml:pos>"
                "<gml:pos>35 45</gml:pos><gml:pos>5 45</gml:pos><gml:pos>5 25</gml:pos>");
        cases.push_back(
            named(inputsCase("polygons-and-positions",
                             "GmlMerge.OneParcelReadsPolygonsAndPositionsAsGisProgramsWriteThem",
                             {file("a.gml", parcel("RA", "100", "", "", kRingA)),
                              {"b.gml", test::collectionXml(b)}}),
                  "N"));
    }
    // RA brings a box and RB only its ring, which extends from 5 25 to 35 45, beyond RA's box on
    // three sides.
    cases.push_back(
        named(inputsCase("corners-and-coordinates", "GmlMerge.OneParcelMixesCornersAndCoordinates",
                         {file("a.gml", parcel("RA", "100", "10 20", "30 40", kRingA)),
                          file("b.gml", parcel("RB", "50", "", "", kRingB))}),
              "N"));
    {
        // The second file's lower corner is written 500005,5, with a comma, while the other
        // decimals in both files use a point.
        GoldenCase comma = named(
            inputsCase(
                "comma-locale", "GmlMerge.OneParcelUnderACommaLocaleWritesPoints",
                {file("a.gml", parcel("RA", "100.5", "500000.25 4400000.5", "500010.75 4400010",
                                      "500000.25 4400000.5 500010.75 4400000.5 500010.75 "
                                      "4400010 500000.25 4400010 500000.25 4400000.5")),
                 file("b.gml", parcel("RB", "50", "500005,5 4400001", "500020 4400020",
                                      "500010.75 4400000.5 500020 4400000.5 500020 4400020 "
                                      "500010.75 4400020 500010.75 4400010 500010.75 "
                                      "4400000.5"))}),
            "N");
        // Kept in the script, and not set just for this program, so that the test groups the case
        // under the same separator.
        comma.script.decimalSeparator = ",";
        cases.push_back(std::move(comma));
    }
    // Second rings set against kSquare, from 0 0 to 10 10. The first leaves a gap of 10 and the
    // second shares just the corner 10 10; the third overlaps by 5 by 5. The fourth has both ends
    // within 2 mm of the side x = 10 but crosses it at 10 5, where neither ring has a vertex. The
    // rest are faulty in themselves: no positions, nine numbers, a first position not repeated at
    // the end, and sides that cross at 15 5.
    const std::pair<const char*, const char*> refused[] = {
        {"apart", "20 0 30 0 30 10 20 10 20 0"},
        {"touching-at-one-corner", "10 10 20 10 20 20 10 20 10 10"},
        {"overlapping", "5 5 15 5 15 15 5 15 5 5"},
        {"crossing-between-vertices", "10.002 0 20 0 20 10 9.998 10 10.002 0"},
        {"without-positions", ""},
        {"odd-values", "10 0 20 0 20 10 10 10 10"},
        {"open", "10 0 20 0 20 10 10 10"},
        {"self-crossing", "10 0 20 10 20 0 10 10 10 0"},
    };
    for (const auto& [name, ringB] : refused) {
        cases.push_back(named(inputsCase(std::string("refused-union-") + name,
                                         "GmlMerge/RefusedUnion.NamesTheParcelsAndWritesNothing",
                                         {file("a.gml", parcel("RA", "100", "", "", kSquare)),
                                          file("b.gml", parcel("RB", "100", "", "", ringB))}),
                              "N"));
    }
    // RA and RB share the side x = 10, and RC stands 30 to their west, which makes two pieces. RC
    // is listed between the other two, so the pieces cannot be told from the order of the files.
    cases.push_back(named(
        inputsCase("pieces-named-by-their-parcels", "GmlMerge.OneParcelNamesTheParcelsOfEachPiece",
                   {file("a.gml", parcel("RA", "100", "", "", kSquare)),
                    file("c.gml", parcel("RC", "100", "", "", "-40 0 -30 0 -30 10 -40 10 -40 0")),
                    file("b.gml", parcel("RB", "100", "", "", "10 0 20 0 20 10 10 10 10 0"))}),
        "N"));
    // The parcels are sound neighbours sharing x = 10, so the name is the one thing that can be
    // refused. The first element spells out its type because the range takes its element type from
    // it; bare braces alone would give none.
    for (const auto& [folder, name] : {std::pair<const char*, const char*>{"name-empty", ""},
                                       {"name-with-a-blank", "Finca 1"},
                                       {"name-with-an-enye", "Ñandu"}}) {
        cases.push_back(named(
            inputsCase(folder, "GmlMerge/RefusedName.EndsWithItsMessageAndWritesNothing",
                       {file("a.gml", parcel("RA", "100", "", "", kSquare)),
                        file("b.gml", parcel("RB", "100", "", "", "10 0 20 0 20 10 10 10 10 0"))}),
            name));
    }
    // The file without members comes first, so nothing has been read from any parcel when it is
    // met.
    cases.push_back(inputsCase("first-file-without-parcel",
                               "GmlMerge.FirstFileWithoutParcelEndsWithoutWriting",
                               {{"vacio.gml", test::collectionXml("")},
                                file("b.gml", parcel("RB", "1", "", "", "1 2 3 4"))}));
    // The first file's area is a valid 1, so the grouping is already under way when it comes to
    // the bad one.
    for (const auto& [folder, area] : {std::pair<const char*, const char*>{"area-empty", ""},
                                       {"area-not-a-number", "12a"},
                                       {"area-with-thousands", "1.000,5"}}) {
        cases.push_back(inputsCase(folder, "GmlMerge.AnAreaThatIsNotANumberEndsWithoutWriting",
                                   {file("a.gml", parcel("RA", "1", "", "", "1 2 3 4")),
                                    file("b.gml", parcel("RB", area, "", "", "1 2 3 4"))}));
    }
    {
        GoldenCase missing =
            inputsCase("missing-file", "GmlMerge.NextGroupingStartsFromTheCleanTemplate",
                       {file("a.gml", parcel("RA", "1", "", "", "1 2 3 4 1 2"))});
        // Added to the list after inputsCase has run, so the script names a file that writeCase
        // does not put on disk.
        missing.script.files.push_back("falta.gml");
        cases.push_back(std::move(missing));
    }
    // The second parcel starts 20 east of the first and they stay apart; in the next case it
    // starts 10 east and they touch.
    cases.push_back(
        named(inputsCase("written-by-crear-gml-apart",
                         "GroupingOfWrittenFiles.CollectionValidatesAgainstTheSchema",
                         {crear("Finca1", 500000, "1.gml"), crear("Finca2", 500020, "2.gml")}),
              "Grupo"));
    cases.push_back(
        named(inputsCase("written-by-crear-gml-neighbours",
                         "GroupingOfWrittenFiles.OneParcelValidatesAgainstTheSchema",
                         {crear("Finca1", 500000, "1.gml"), crear("Finca2", 500010, "2.gml")}),
              "Grupo"));

    // CliGmlTest: linderia-cli agrupar, whose own files write the identifier unprefixed.
    const auto cliParcel = [](const std::string& ref, const std::string& ring) {
        ParcelFixture p;
        p.ref = ref;
        p.rings = {ring};
        p.prefixedIds = false;
        return test::parcelFile(p);
    };
    cases.push_back(
        named(inputsCase("cli-one-parcel", "CliGml.AgruparAsOneParcel",
                         {{"a.gml", cliParcel("RA", kRingA)}, {"b.gml", cliParcel("RB", kRingB)}}),
              "N"));
    {
        GoldenCase twice =
            inputsCase("cli-the-same-file-twice", "CliGml.AgruparAsCollectionReportsDuplicates",
                       {{"a.gml", cliParcel("R", "1 2 3 4")}});
        // Lists the one file on disk a second time, so the repeated reference comes from the same
        // bytes.
        twice.script.files.push_back("a.gml");
        cases.push_back(std::move(twice));
    }
    // The download without parcels comes first, and the two parcels after it leave a gap from x =
    // 10 to x = 50.
    cases.push_back(
        named(inputsCase("cli-apart-parcels", "CliGml.AgruparSpeaksOfItsFilesAndOptions",
                         {{"vacio.gml", test::wfsDownload({})},
                          {"a.gml", cliParcel("RA", "0 0 10 0 10 10 0 10 0 0")},
                          {"b.gml", cliParcel("RB", "50 0 60 0 60 10 50 10 50 0")}}),
              "N"));
    return cases;
}

// --- Downloads of the cadastre, as the tests make them and hand-written ------------------------

// One parcel as the cadastre's electronic office gives it: Spanish comments before a WFS 2.0
// root, one member, one pair a line, two decimals; a 20 m square `east` metres from 500000.
std::string electronicOffice(const std::string& ref, int east)
{
    // Whole metres with ".00" put behind them, so no decimal formatting or locale is involved:
    // with `east` 20, x(20) gives 500040.00.
    const auto x = [east](int metres) { return std::to_string(500000 + east + metres) + ".00"; };
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    // The form with the namespace in front goes into the gml:id attributes; the localId and the
    // national reference carry `ref` alone.
    const std::string id = "ES.SDGC.CP." + ref;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!--Parcela Catastral-->\n"
           "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\"\n"
           "    xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\"\n"
           "    xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "    timeStamp=\"2026-01-01T00:00:00\" numberMatched=\"1\" numberReturned=\"1\">\n"
           "<member>\n"
           "<cp:CadastralParcel gml:id=\"" +
           id +
           "\">\n"
           "<cp:areaValue uom=\"m2\">400</cp:areaValue>\n"
           "<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>\n"
           "<cp:endLifespanVersion xsi:nil=\"true\" nilReason=\"http://inspire.ec.europa.eu/"
           "codelist/VoidReasonValue/Unpopulated\"/>\n"
           "<cp:geometry><gml:MultiSurface gml:id=\"MultiSurface_" +
           id + "\" srsName=\"" + srs +
           "\">\n"
           "<gml:surfaceMember><gml:Surface gml:id=\"Surface_" +
           id + ".1\" srsName=\"" + srs +
           "\">\n"
           "<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>\n"
           "<gml:posList srsDimension=\"2\" count=\"5\">" +
           x(0) + " 4400000.00\n" + x(20) + " 4400000.00\n" + x(20) + " 4400020.00\n" + x(0) +
           " 4400020.00\n" + x(0) +
           " 4400000.00</gml:posList>\n"
           "</gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
           "</gml:surfaceMember>\n"
           "</gml:MultiSurface></cp:geometry>\n"
           "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">\n"
           "<localId>" +
           ref +
           "</localId><namespace>ES.SDGC.CP</namespace></Identifier>"
           "</cp:inspireId>\n"
           "<cp:label>11</cp:label>\n"
           "<cp:nationalCadastralReference>" +
           ref +
           "</cp:nationalCadastralReference>\n"
           "<cp:referencePoint><gml:Point gml:id=\"ReferencePoint_" +
           id + "\" srsName=\"" + srs +
           "\">\n"
           "<gml:pos>" +
           x(10) +
           " 4400010.00</gml:pos></gml:Point></cp:referencePoint>\n"
           "</cp:CadastralParcel>\n"
           "</member>\n"
           "</FeatureCollection>\n";
}

std::vector<GoldenCase> downloadCases()
{
    std::vector<GoldenCase> cases;
    // `first` is a place in a row of squares 20 m apart, and counts on for each reference given: 0
    // stands at x = 500000 and 1 at 500020. Two downloads with following places are therefore
    // neighbours. The area is the same text for all, and is not worked out from the square.
    const auto download = [](const std::string& name, const std::vector<std::string>& references,
                             int first) {
        std::vector<WfsParcel> parcels;
        for (const std::string& ref : references) {
            parcels.push_back({ref, "1041.63", {{wfsSquare(500000 + 20 * first, 4400000), {}}}});
            ++first;
        }
        return Input{name, test::wfsDownload(parcels)};
    };
    // Two surfaces 100 m apart in one parcel, the first with a hole of side 5 and the second
    // without. The hole has to stay with its own surface.
    const WfsParcel holed{"9872025VH5797S",
                          "771.5",
                          {{wfsSquare(501000, 4400000), {wfsSquare(501005, 4400005, 5)}},
                           {wfsSquare(501100, 4400000), {}}}};
    cases.push_back(named(
        inputsCase("downloads-with-a-hole-and-two-surfaces",
                   "GroupingOfDownloads.CollectionOfTwoDownloadsHoldsEveryParcelAndValidates",
                   {download("a.gml", {"9872023VH5797S"}, 0),
                    {"b.gml",
                     test::wfsDownload(
                         {{"9872024VH5797S", "400", {{wfsSquare(500500, 4400000), {}}}}, holed})}}),
        "Grupo"));
    {
        // Placed at x = 400000, far from the download at 500000 and the listed features at 502000
        // and 503000, so no parcel of the three layouts touches another.
        Input own = crear("Finca1", 400000, "own.gml");
        cases.push_back(named(
            inputsCase(
                "ours-downloads-and-listed-features",
                "GroupingOfDownloads.CollectionMixesOurFilesDownloadsAndListedFeatures",
                {own,
                 download("wfs.gml", {"9872023VH5797S"}, 0),
                 {"ogr.gml", test::ogrFeatureMembers(
                                 {{"9872030VH5797S", "10", {{wfsSquare(502000, 4400000), {}}}},
                                  {"9872031VH5797S", "20", {{wfsSquare(503000, 4400000), {}}}}})}}),
            "Grupo"));
    }
    // The two files without parcels are listed between downloads that are neighbours, so the case
    // shows whether the files after them are still read.
    cases.push_back(
        named(inputsCase("files-without-parcels",
                         "GroupingOfDownloads.FilesWithoutParcelsAreNamedAndTheGroupingGoesOn",
                         {download("a.gml", {"9872023VH5797S"}, 0),
                          {"recintos.gml", test::kOgrPolygons},
                          {"vacio.gml", test::wfsDownload({})},
                          download("b.gml", {"9872024VH5797S"}, 1)}),
              "Grupo"));
    cases.push_back(named(inputsCase("two-neighbouring-downloads",
                                     "GroupingOfDownloads.OneParcelOfTwoDownloadsValidates",
                                     {download("a.gml", {"9872023VH5797S"}, 0),
                                      download("b.gml", {"9872024VH5797S"}, 1)}),
                          "Grupo"));
    cases.push_back(inputsCase(
        "cli-downloads", "CliGml.AgruparGroupsDownloads",
        {{"a.gml", test::wfsDownload({{"9872023VH5797S", "400", {{wfsSquare(0, 0), {}}}}})},
         {"vacio.gml", test::wfsDownload({})},
         {"b.gml", test::wfsDownload({{"9872024VH5797S", "400", {{wfsSquare(20, 0), {}}}}})}}));

    // A block of a municipality's download: four parcels in a row, one with a courtyard, one
    // whose ring repeats a position, with the neighbour of the last in a second download.
    std::vector<std::string> repeated = wfsSquare(500060, 4400000);
    // Gives the ring its second position twice in a row, a side of length zero.
    // std::vector::insert copes with an argument that is one of its own elements.
    repeated.insert(repeated.begin() + 2, repeated[1]);
    // The squares stand 20 m apart with sides of 20, so each touches the next. The second's 375 is
    // 400 less a courtyard of 5 by 5.
    const WfsParcel block[] = {
        {"1234501VK4713S", "400", {{wfsSquare(500000, 4400000), {}}}},
        {"1234502VK4713S", "375", {{wfsSquare(500020, 4400000), {wfsSquare(500025, 4400005, 5)}}}},
        {"1234503VK4713S", "400.2", {{wfsSquare(500040, 4400000), {}}}},
        {"1234504VK4713S", "399.87", {{repeated, {}}}},
    };
    // The neighbour starts at x = 500080, where the fourth parcel ends. The five areas, written
    // with none, one or two decimals, add up to 1975.07.
    cases.push_back(named(
        inputsCase(
            "municipality-block",
            "Downloads: a block of four parcels and the neighbour of its last",
            {{"manzana.gml", test::wfsDownload({block[0], block[1], block[2], block[3]})},
             {"vecina.gml",
              test::wfsDownload({{"1234505VK4713S", "400", {{wfsSquare(500080, 4400000), {}}}}})}}),
        "Manzana"));
    // The second is moved by the full width of the first, so they share the side x = 500020.
    cases.push_back(
        named(inputsCase("electronic-office-parcels",
                         "Downloads: two neighbouring parcels as the electronic office gives them",
                         {{"1111111AA1111A.gml", electronicOffice("1111111AA1111A", 0)},
                          {"1111112AA1111A.gml", electronicOffice("1111112AA1111A", 20)}}),
              "Finca"));
    return cases;
}

// --- Other producers' files: tests/files/foreign -----------------------------------------------

// `text` with every X of its 20 m grid (a number of six digits from 500000 with two decimals)
// moved `metres` east, as CliGml's foreignMovedEast moves its fixtures.
std::string movedEast(const std::string& text, int metres)
{
    std::string moved;
    std::size_t at = 0;
    while (at < text.size()) {
        // The digit check keeps the pattern from matching in the middle of a longer number. A
        // northing such as 4400000.00 does not match either, so it is copied as it stands.
        const bool starts = text.compare(at, 4, "5000") == 0 &&
                            (at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1])));
        // The length is tested first, since the characters up to the point are then read by index.
        // Along with "5000", the two digits limit the match to 500000 through 500099.
        if (starts && at + 9 <= text.size() && text[at + 6] == '.' &&
            std::isdigit(static_cast<unsigned char>(text[at + 4])) &&
            std::isdigit(static_cast<unsigned char>(text[at + 5]))) {
            // Rewrites just the six whole digits: moved by 40, 500020.00 gives 500060, and the
            // loop then copies the ".00" behind it. The number of decimals therefore stays as the
            // producer wrote it.
            moved += std::to_string(std::stoi(text.substr(at, 6)) + metres);
            at += 6;
            continue;
        }
        moved += text[at++];
    }
    return moved;
}

std::vector<GoldenCase> foreignCases()
{
    const fs::path foreign = "tests/files/foreign";
    std::vector<GoldenCase> cases;
    // Each fixture beside itself moved east by its width, so that the two make one parcel.
    const std::pair<const char*, int> fixtures[] = {
        {"conjunto-holandes", 40},  {"cp30", 40},
        {"limites-y-unidades", 40}, {"patios", 60},
        {"prefijos-propios", 40},   {"srs-en-multisurface", 40}};
    // Nothing but the X numbers changes in the moved copy, so it keeps whatever references and
    // identifiers its original has. These cases therefore freeze how repeated ones are treated as
    // well as the union.
    for (const auto& [name, width] : fixtures) {
        const std::string text = readSource(foreign / (std::string(name) + ".gml"));
        cases.push_back(
            named(inputsCase(std::string("foreign-") + name,
                             std::string("tests/files/foreign/") + name +
                                 ".gml and the same moved east " + std::to_string(width) + " m",
                             {{"a.gml", text}, {"b.gml", movedEast(text, width)}}),
                  "Union"));
    }
    const auto moved = [&](const char* name, int metres) {
        return movedEast(readSource(foreign / (std::string(name) + ".gml")), metres);
    };
    // Moved by 0, 40 and 80, steps of the 40 m width the table gives these fixtures, so that three
    // producers' parcels stand in a row. A move of 0 leaves the text unchanged.
    cases.push_back(
        named(inputsCase("cli-other-producers", "CliGml.AgruparTakesOtherProducersParcels",
                         {{"tres.gml", moved("cp30", 0)},
                          {"prefijos.gml", moved("prefijos-propios", 40)},
                          {"limites.gml", moved("limites-y-unidades", 80)}}),
              "Union"));
    cases.push_back(
        named(inputsCase("cli-dutch-data-set", "CliGml.AgruparTakesOtherProducersParcels",
                         {{"holanda-a.gml", moved("conjunto-holandes", 0)},
                          {"holanda-b.gml", moved("conjunto-holandes", 40)}}),
              "Polder"));
    return cases;
}

// --- The fuzz target's corpus and regressions -------------------------------------------------

// Each input split as the fuzz target splits it: the second document after the first line that
// reads "--8<--", run with the fuzz target's group name.
std::vector<GoldenCase> fuzzCases()
{
    // The line breaks on both sides belong to the mark and go to neither document: "A", the mark
    // and "B" split into exactly "A" and "B".
    const std::string_view cut = "\n--8<--\n";
    std::vector<GoldenCase> cases;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = kSource / "fuzz" / kind / "gml_merge";
        std::vector<fs::path> inputs;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            inputs.push_back(entry.path());
        // A directory is listed in no promised order; sorting makes each run go through the cases
        // in the same one.
        std::sort(inputs.begin(), inputs.end());
        for (const fs::path& input : inputs) {
            const std::string bytes = *test::fileBytes(input);
            const std::size_t at = bytes.find(cut);
            const std::string first = bytes.substr(0, at);
            // Without the mark, `at` is npos: the first document is then the whole input and the
            // second is empty but still written and listed. The test is needed because npos plus
            // the mark's length would wrap round to a small offset.
            const std::string second =
                at == std::string::npos ? std::string() : bytes.substr(at + cut.size());
            // Corpus and regressions share the folder fuzz, so inputs with the same stem in both
            // would stop the program in writeCase. MergeGoldenFolder looks the cases up by this
            // stem.
            cases.push_back(
                inputsCase(input.stem().string(),
                           "fuzz/" + std::string(kind) + "/gml_merge/" + input.filename().string(),
                           {{test::kFuzzFirstFile, first}, {test::kFuzzSecondFile, second}}));
        }
    }
    return cases;
}

// Writes the case into `root`/its folder: inputs, caso.txt and both modes' runs.
void writeCase(const fs::path& root, const GoldenCase& c, const std::string& installedTemplate)
{
    const fs::path folder = root / c.folder;
    // main has emptied the tree beforehand, so a folder found here was written in this same run;
    // going on would mix two cases in it.
    if (fs::exists(folder))
        throw std::runtime_error("two cases named " + c.folder);
    fs::create_directories(folder);
    // The inputs have to be on disk before the runs below, which are given the folder to work
    // from.
    for (const Input& input : c.inputs)
        writeBytes(folder / input.name, input.bytes);
    writeBytes(folder / test::kMergeCaseFile, test::mergeCaseText(c.script));
    for (const test::MergeMode& mode : test::kMergeModes) {
        const fs::path output = fs::temp_directory_path() / "linderia-golden-output.gml";
        // Every run saves to the same temporary path, so a file left by an earlier one must go
        // first: a refused grouping would otherwise seem to have saved it.
        fs::remove(output);
        const test::MergeRun run =
            test::runMergeCase(folder, c.script, mode, installedTemplate, output);
        // Can go at once, since the saved bytes are already held in run.output.
        fs::remove(output);
        writeBytes(folder / mode.record, run.record);
        // When the grouping saves nothing, no file is written, and the test takes that absence as
        // the expected result.
        if (run.output)
            writeBytes(folder / mode.output, *run.output);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: merge_goldens GOLDEN_FOLDER\n");
        return 64;
    }
    try {
        const fs::path root = argv[1];
        // A template that cannot be read makes value() throw, which ends the program while the
        // present golden files are still whole.
        const std::string installedTemplate =
            test::fileBytes(fs::path(LINDERIA_DATA_DIR) / "BASE_MULTIPLE.XML").value();
        // Every case is built before anything is removed, so a fixture that fails leaves the
        // earlier tree in place. Three of the groups go into the same folder, cases, so their
        // folder names must differ across all three functions.
        const std::pair<const char*, std::vector<GoldenCase>> groups[] = {
            {"cases", groupingTestCases()},
            {"cases", downloadCases()},
            {"cases", foreignCases()},
            {"fuzz", fuzzCases()}};
        // Removed whole, so a case that was renamed or dropped leaves no old folder for the test
        // to pick up. writeCase also relies on it, as it takes any existing folder for a repeated
        // name. Whatever else lies under `root` stays.
        fs::remove_all(root / "cases");
        fs::remove_all(root / "fuzz");
        std::size_t written = 0;
        for (const auto& [folder, cases] : groups) {
            for (const GoldenCase& c : cases) {
                writeCase(root / folder, c, installedTemplate);
                ++written;
            }
        }
        std::printf("%zu cases written under %s\n", written, root.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "merge_goldens: %s\n", e.what());
        return 1;
    }
    return 0;
}
