// Every file Linderia writes from valid input passes its own check and the schema: random simple
// rings (3 to 500 vertices, zones 28 to 31, cadastral and local references, coordinates of two
// decimals in a UTM range) written by "Crear GML", alone and grouped. The seeds are fixed; a
// failure names the seed and the case, so that it can be run again alone.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/CheckSummary.h"
#include "check/detail/GmlSource.h"
#include "gml/GmlMerge.h"
#include "gml/GmlWriter.h"
#include "support/SchemaValidation.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

constexpr double kPi = std::numbers::pi;

std::string twoDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A point of the plane, in metres.
struct Point {
    double x = 0;
    double y = 0;
};

// A simple ring around `centre`: one vertex in each of `count` equal sectors, at a random angle
// inside it and a random distance, so that the angles grow and no two sides cross. Not closed.
std::vector<Point> starRing(std::mt19937& random, int count, Point centre, double radius)
{
    std::uniform_real_distribution<double> inSector(0.0, 0.8);
    std::uniform_real_distribution<double> distance(0.3 * radius, radius);
    const double sector = 2 * kPi / count;
    std::vector<Point> ring;
    for (int i = 0; i < count; ++i) {
        const double angle = (i + inSector(random)) * sector;
        const double r = distance(random);
        // Rounded to the centimetre, as the cadastre keeps coordinates.
        ring.push_back({std::round((centre.x + r * std::cos(angle)) * 100) / 100,
                        std::round((centre.y + r * std::sin(angle)) * 100) / 100});
    }
    return ring;
}

// The ring's area, with every vertex taken from the first so that the products stay small: at
// UTM magnitudes the sums of "Cal. Área" (kept as doubles, as the original program kept them) can
// be a square metre off on rings of hundreds of vertices, which is not what this test is about.
double exactArea(const std::vector<Point>& ring)
{
    double twice = 0;
    const Point origin = ring.front();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point a{ring[i].x - origin.x, ring[i].y - origin.y};
        const Point& next = ring[(i + 1) % ring.size()];
        const Point b{next.x - origin.x, next.y - origin.y};
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// A 14-character cadastral reference or a local one, from the random source.
std::string referenceOf(std::mt19937& random, ReferenceKind kind, int n)
{
    if (kind == ReferenceKind::Local)
        return "FINCA-" + std::to_string(n) + "_" + std::to_string(random() % 1000);
    static constexpr char kCharacters[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string reference;
    for (int i = 0; i < 14; ++i)
        reference += kCharacters[random() % (sizeof kCharacters - 1)];
    return reference;
}

// A centre in the zone's part of Spain: the Canary Islands for zone 28, the peninsula otherwise.
Point centreIn(std::mt19937& random, int zone)
{
    std::uniform_real_distribution<double> x(250000, 750000);
    std::uniform_real_distribution<double> y(zone == 28 ? 3050000 : 4000000,
                                             zone == 28 ? 3250000 : 4750000);
    return {x(random), y(random)};
}

class WrittenFilesTest : public ::testing::Test {
protected:
    // Writes the ring with "Crear GML" from the template, with its area rounded to the square
    // metre, and returns the file's path; fails the test when the writer stops.
    std::string write(const std::vector<Point>& ring, const std::string& reference,
                      ReferenceKind kind, int zone, const std::string& name,
                      const std::string& what)
    {
        xml::Document plantilla;
        plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
        ParcelEntry entry;
        entry.ERefCatas = reference;
        entry.kind = kind;
        entry.CBHuso = std::to_string(zone);
        for (const Point& p : ring) {
            entry.MX.push_back(twoDecimals(p.x));
            entry.MY.push_back(twoDecimals(p.y));
        }
        entry.ESup = std::to_string(std::llround(exactArea(ring)));
        const std::string path = folder.file(name);
        linderia::test::ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        EXPECT_EQ(creaGML(entry, plantilla, NumberSettings{"."}, dialogs), Outcome::Done) << what;
        return path;
    }

    // Groups `files` as a collection (`asOneParcel` false) or as one parcel.
    std::string group(const std::vector<std::string>& files, bool asOneParcel,
                      const std::string& name, const std::string& what)
    {
        xml::Document stored;
        stored.loadFile(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
        const std::string path = folder.file(name);
        linderia::test::ScriptedDialogs dialogs;
        dialogs.yesNoAnswers.push_back(asOneParcel);
        dialogs.nameAnswers.push_back("FINCA1");
        dialogs.fileAnswers.push_back(path);
        EXPECT_EQ(agrupaGMLs(files, stored.saveString(), NumberSettings{"."}, dialogs),
                  Outcome::Done)
            << what;
        return path;
    }

    // The findings of the file are warnings at most.
    static void expectNoError(const std::string& path, const std::string& what)
    {
        const std::vector<Finding> findings = checkGml({readGmlSource(path)});
        EXPECT_EQ(countOf(findings, Severity::Error), 0) << what << "\n"
                                                         << test::describe(findings);
    }

    linderia::test::TempFolder folder{"linderia-written-"};
};

TEST_F(WrittenFilesTest, EveryParcelWrittenFromARandomRingPasses)
{
    std::vector<std::string> written;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        // Both ends of the range and sizes between.
        const int vertices = seed == 1 ? 3 : seed == 2 ? 500 : 3 + static_cast<int>(random() % 498);
        const int zone = 28 + static_cast<int>(seed % 4);
        const ReferenceKind kind = seed % 2 == 0 ? ReferenceKind::Cadastral : ReferenceKind::Local;
        const std::string reference = referenceOf(random, kind, static_cast<int>(seed));
        const std::string what = "seed " + std::to_string(seed) + ": " + std::to_string(vertices) +
                                 " vertices, zone " + std::to_string(zone) + ", reference " +
                                 reference;
        const std::vector<Point> ring =
            starRing(random, vertices, centreIn(random, zone), 15 + vertices * 0.2);
        const std::string path =
            write(ring, reference, kind, zone, "p" + std::to_string(seed) + ".gml", what);
        expectNoError(path, what);
        written.push_back(path);
    }
    EXPECT_EQ(linderia::test::schemaErrors(written), "");
}

TEST_F(WrittenFilesTest, EveryCollectionGroupedFromRandomRingsPasses)
{
    std::vector<std::string> grouped;
    for (unsigned seed = 101; seed <= 108; ++seed) {
        std::mt19937 random(seed);
        const int zone = 28 + static_cast<int>(seed % 4);
        const int parcels = 2 + static_cast<int>(random() % 4);
        const Point start = centreIn(random, zone);
        std::vector<std::string> files;
        std::string what = "seed " + std::to_string(seed) + ", zone " + std::to_string(zone) + ":";
        for (int n = 0; n < parcels; ++n) {
            const int vertices = 3 + static_cast<int>(random() % 200);
            const ReferenceKind kind =
                random() % 2 == 0 ? ReferenceKind::Cadastral : ReferenceKind::Local;
            const std::string reference = referenceOf(random, kind, n);
            what += " " + reference + " (" + std::to_string(vertices) + " vertices)";
            // Side by side, 200 m apart: rings of at most 60 m never meet.
            const std::vector<Point> ring =
                starRing(random, vertices, {start.x + 200.0 * n, start.y}, 60);
            files.push_back(write(ring, reference, kind, zone,
                                  "c" + std::to_string(seed) + "-" + std::to_string(n) + ".gml",
                                  what));
        }
        const std::string path =
            group(files, false, "coleccion" + std::to_string(seed) + ".gml", what);
        expectNoError(path, what);
        grouped.push_back(path);
    }
    EXPECT_EQ(linderia::test::schemaErrors(grouped), "");
}

// Adjacent parcels grouped as one parcel come out as one surface, which the cadastre takes; a
// surface per file would be refused as "varios recintos".
TEST_F(WrittenFilesTest, AdjacentParcelsGroupedAsOneParcelPass)
{
    std::vector<std::string> grouped;
    for (unsigned seed = 201; seed <= 208; ++seed) {
        std::mt19937 random(seed);
        const int zone = 28 + static_cast<int>(seed % 4);
        const int vertices = 6 + static_cast<int>(random() % 300);
        const Point centre = centreIn(random, zone);
        const Point middle{std::round(centre.x * 100) / 100, std::round(centre.y * 100) / 100};
        const std::vector<Point> ring = starRing(random, vertices, middle, 80);
        // Local references: the grouped parcel takes the name the prompt gives, FINCA1. Two fans
        // from the centre share the two sides centre to vertex 0 and centre to vertex
        // half: adjacent, not overlapping, and their union is the whole ring.
        const std::size_t half = ring.size() / 2;
        std::vector<Point> first{middle};
        first.insert(first.end(), ring.begin(),
                     ring.begin() + static_cast<std::ptrdiff_t>(half) + 1);
        std::vector<Point> second{middle};
        second.insert(second.end(), ring.begin() + static_cast<std::ptrdiff_t>(half), ring.end());
        second.push_back(ring.front());
        const std::string what = "seed " + std::to_string(seed) + ", zone " + std::to_string(zone) +
                                 ", " + std::to_string(vertices) + " vertices";
        const std::vector<std::string> files{
            write(first, referenceOf(random, ReferenceKind::Local, 1), ReferenceKind::Local, zone,
                  "u" + std::to_string(seed) + "-1.gml", what),
            write(second, referenceOf(random, ReferenceKind::Local, 2), ReferenceKind::Local, zone,
                  "u" + std::to_string(seed) + "-2.gml", what)};
        const std::string path = group(files, true, "unida" + std::to_string(seed) + ".gml", what);
        expectNoError(path, what);
        grouped.push_back(path);
    }
    EXPECT_EQ(linderia::test::schemaErrors(grouped), "");
}

}  // namespace
}  // namespace linderia::check
