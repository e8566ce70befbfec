// Parcels written for a map: the same longitudes and latitudes as GDAL's own conversion of the
// GML, the attributes, and a file replaced only when complete.

#include "geo/MapExport.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "GeoFixtures.h"
#include "geo/Gdal.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace {

using linderia::PlatformError;
using linderia::geo::MapFormat;
using linderia::geo::readMapParcels;
using linderia::geo::writeMap;
using linderia::test::TempFolder;

// One parcel of the cadastre's WFS download, in zone 30.
std::string member(const std::string& reference, const std::string& area,
                   const std::string& posList, const std::string& interior = "")
{
    // Both geometry elements carry this same srsName, and it is the only statement of the
    // reference system in the text. ParcelWithoutReferenceSystemIsNamed relies on that when it
    // strips the attribute. Positions are easting then northing, in metres.
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    return "<member><cp:CadastralParcel gml:id=\"ES.SDGC.CP." + reference +
           "\">\n"
           "<cp:areaValue uom=\"m2\">" +
           area +
           "</cp:areaValue>\n"
           "<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>\n"
           "<cp:geometry><gml:MultiSurface gml:id=\"MultiSurface_" +
           reference + "\" srsName=\"" + srs +
           "\">"
           "<gml:surfaceMember><gml:Surface gml:id=\"Surface_" +
           reference + ".1\" srsName=\"" + srs +
           "\">"
           "<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList "
           "srsDimension=\"2\">" +
           posList + "</gml:posList></gml:LinearRing></gml:exterior>" +
           (interior.empty() ? ""
                             : "<gml:interior><gml:LinearRing><gml:posList srsDimension=\"2\">" +
                                   interior + "</gml:posList></gml:LinearRing></gml:interior>") +
           "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember></"
           "gml:MultiSurface></cp:geometry>\n"
           "<cp:inspireId><Identifier "
           "xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" +
           reference +
           "</localId><namespace>ES.SDGC.CP</namespace></Identifier></cp:inspireId>\n"
           "<cp:label>1</cp:label><cp:nationalCadastralReference>" +
           reference + "</cp:nationalCadastralReference>\n</cp:CadastralParcel></member>\n";
}

// Declares the gml and cp prefixes that the text of member() uses, so members are well-formed XML
// only once wrapped here.
std::string collection(const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--Parcela Catastral-->\n"
           "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
           "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "numberMatched=\"2\" numberReturned=\"2\">\n" +
           members + "</FeatureCollection>\n";
}

// One feature as read back from a file. GDAL's converted GeoJSON and the maps under test both go
// through this type, so they can be compared field by field.
struct Feature {
    std::string referencia;
    double superficie = 0;
    bool areaRead = false;  // GDAL's KML reader without libkml (Windows) reads no ExtendedData
    // The rings of all the feature's polygons in one list, each polygon's exterior before its
    // holes. Which polygon a ring came from is not kept.
    std::vector<std::vector<std::pair<double, double>>> rings;
};

// The features of a vector file as GDAL reads them, each polygon's rings in order.
std::vector<Feature> readFeatures(const std::string& path, const char* referenceField,
                                  const char* areaField)
{
    linderia::geo::ensureGdal();
    const GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
    // A gtest ASSERT needs a function returning void, so this one records the failure and returns
    // an empty list. Callers must check the size before they index the result.
    EXPECT_TRUE(dataset) << path;
    std::vector<Feature> features;
    if (!dataset)
        return features;
    for (const auto& feature : *dataset->GetLayer(0)) {
        Feature read;
        read.referencia = feature->GetFieldAsString(referenceField);
        read.superficie = feature->GetFieldAsDouble(areaField);
        // Reading a field the layer lacks gives 0 rather than an error, so this flag tells a
        // missing area column from an area of zero.
        read.areaRead = feature->GetFieldIndex(areaField) >= 0;
        const OGRGeometry* geometry = feature->GetGeometryRef();
        std::vector<const OGRPolygon*> polygons;
        // Flattening drops the Z and M variants of the type, so a polygon with heights takes this
        // branch too. Anything else is treated as a multipolygon.
        if (wkbFlatten(geometry->getGeometryType()) == wkbPolygon)
            polygons.push_back(geometry->toPolygon());
        else
            for (const OGRPolygon* polygon : *geometry->toMultiPolygon())
                polygons.push_back(polygon);
        for (const OGRPolygon* polygon : polygons) {
            for (const OGRLinearRing* ring : *polygon) {
                std::vector<std::pair<double, double>> points;
                for (const OGRPoint& point : *ring)
                    points.emplace_back(point.getX(), point.getY());
                read.rings.push_back(points);
            }
        }
        features.push_back(read);
    }
    return features;
}

// The ring turned to start at `start` and run the same way as `like` (a GeoJSON writer may turn
// a ring round to follow the right-hand rule).
void expectSameRing(std::vector<std::pair<double, double>> ring,
                    const std::vector<std::pair<double, double>>& like)
{
    // Equal sizes keep the indexing below in range. A failure here returns from this helper only,
    // and the caller goes on with its next ring.
    ASSERT_EQ(ring.size(), like.size());
    // A ten-millionth of a degree of latitude is about 1 cm on the ground, far less than the 5 m
    // between the closest corners used here, so two different corners cannot pass for one.
    const auto sameCorner = [](std::pair<double, double> a, std::pair<double, double> b) {
        return std::abs(a.first - b.first) < 1e-7 && std::abs(a.second - b.second) < 1e-7;
    };
    // Rings are closed, so reversing keeps the starting corner: A B C D A becomes A D C B A. The
    // second vertex is therefore enough to tell the direction. A ring that starts at another
    // corner is not turned and fails below.
    if (!sameCorner(ring[1], like[1]))
        std::reverse(ring.begin(), ring.end());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_NEAR(ring[i].first, like[i].first, 1e-7) << "vertex " << i;
        EXPECT_NEAR(ring[i].second, like[i].second, 1e-7) << "vertex " << i;
    }
}

class MapExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The stated areas differ from what the outlines enclose: the first parcel is a 20 m
        // square less a triangular hole of 12.5 m2, yet says 400. A map that computed its areas
        // instead of copying areaValue would not match. The two outlines also separate their
        // points differently, by line breaks and by spaces.
        gml_ = folder_.write(
            "catastro.gml",
            collection(member("1111111AA1111A", "400",
                              "500000.00 4400000.00\n500020.00 4400000.00\n"
                              "500020.00 4400020.00\n500000.00 4400020.00\n500000.00 4400000.00",
                              "500005 4400005 500005 4400010 500010 4400010 500005 4400005") +
                       member("2222222BB2222B", "1041.63",
                              "440598.08 4472390.03 440682.94 4472389.36 "
                              "440683.82 4472500.36 440598.08 4472390.03")));
        // The reference result must exist before any test body runs. Reading the GML also makes
        // GDAL leave a .gfs file beside it, which the file count in
        // FailedWriteLeavesTheEarlierFileAndNoScraps includes.
        linderia::test::ogr2ogr("-t_srs EPSG:4326 -f GeoJSON '" + folder_.file("ogr.geojson") +
                                "' '" + gml_ + "'");
        expected_ = readFeatures(folder_.file("ogr.geojson"), "localId", "areaValue");
    }

    TempFolder folder_{"linderia-map-"};
    std::string gml_;
    std::vector<Feature> expected_;
};

TEST_F(MapExportTest, GeoJsonAndKmlMatchGdalsOwnConversionOfTheGml)
{
    ASSERT_EQ(expected_.size(), 2u);
    const auto parcels = readMapParcels(gml_);
    writeMap(parcels, MapFormat::GeoJson, folder_.file("mapa.geojson"));
    writeMap(parcels, MapFormat::Kml, folder_.file("mapa.kml"));
    // The parcel's reference is an ordinary property in GeoJSON, but in KML it is the placemark's
    // name, which GDAL offers as the field Name.
    for (const auto& [file, referenceField] :
         {std::pair{"mapa.geojson", "referencia"}, std::pair{"mapa.kml", "Name"}}) {
        SCOPED_TRACE(file);
        const std::vector<Feature> written =
            readFeatures(folder_.file(file), referenceField, "superficie");
        ASSERT_EQ(written.size(), expected_.size());
        for (std::size_t f = 0; f < written.size(); ++f) {
            EXPECT_EQ(written[f].referencia, expected_[f].referencia);
            if (written[f].areaRead) {
                EXPECT_DOUBLE_EQ(written[f].superficie, expected_[f].superficie);
            } else {
                // Without a readable column the area is looked for in the KML text itself. Fifteen
                // significant digits print 1041.63 as written, and the closing "<" stops 400 from
                // matching the start of 4000.
                char area[40];
                std::snprintf(area, sizeof area, "%.15g", expected_[f].superficie);
                EXPECT_NE(linderia::test::readBytes(folder_.file(file))
                              .find("<SimpleData name=\"superficie\">" + std::string(area) + "<"),
                          std::string::npos);
            }
            ASSERT_EQ(written[f].rings.size(), expected_[f].rings.size());
            for (std::size_t r = 0; r < written[f].rings.size(); ++r)
                expectSameRing(written[f].rings[r], expected_[f].rings[r]);
        }
    }
    // Longitude first: the central meridian of zone 30 is 3° west.
    EXPECT_NEAR(expected_[0].rings[0][0].first, -3.0, 1e-9);
}

TEST_F(MapExportTest, FailedWriteLeavesTheEarlierFileAndNoScraps)
{
    const std::string target = folder_.write("mapa.kml", "anterior");
    auto parcels = readMapParcels(gml_);
    // Only the second parcel gets a code the write must reject, so the first is still valid when
    // the failure comes.
    parcels[1].epsg = 999999;
    EXPECT_THROW(writeMap(parcels, MapFormat::Kml, target), PlatformError);
    EXPECT_EQ(linderia::test::readBytes(target), "anterior");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        ++files;
    // The iterator does not enter subfolders. A temporary file left by the failed write would make
    // this five.
    EXPECT_EQ(files, 4u);  // the GML, GDAL's .gfs beside it, its GeoJSON and the earlier map

    // EXPECT_THROW would not give access to the message, which has to name the path that could not
    // be written.
    try {
        writeMap(parcels, MapFormat::GeoJson, folder_.file("falta/mapa.geojson"));
        ADD_FAILURE() << "written into a missing folder";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("falta/mapa.geojson"), std::string::npos)
            << error.what();
    }
}

TEST_F(MapExportTest, ParcelWithoutReferenceSystemIsNamed)
{
    std::string text = collection(member("3333333CC3333C", "1", "0 0 1 0 1 1 0 0"));
    // Each pass erases from the space before the name through the closing quote, so the search
    // ends once none is left. For srsName="abc" after a space at 0, the quotes are at 9 and 13,
    // and 14 characters go.
    for (std::size_t at; (at = text.find(" srsName=")) != std::string::npos;)
        text.erase(at, text.find('"', text.find('"', at) + 1) + 1 - at);
    try {
        readMapParcels(folder_.write("sin.gml", text));
        ADD_FAILURE() << "read without srsName";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("«3333333CC3333C»"), std::string::npos)
            << error.what();
    }
}

}  // namespace

// Other producers' parcel files are read by namespace as the cadastre's are: Cadastral Parcels
// 3.0, the reference system stated only on the collection's envelope, other prefixes, and a
// boundary and a property unit beside the parcel, which are not parcels.
TEST(MapExportForeign, ReadsEachParcelOfOtherProducersFiles)
{
    const std::string foreign = std::string(LINDERIA_SOURCE_DIR) + "/tests/files/foreign/";
    // The expected code differs per file, so a reader that assumed zone 30 would fail on the one
    // in 25831.
    const struct {
        const char* file;
        const char* reference;
        int epsg;
    } cases[] = {{"cp30.gml", "Antigua", 25830},
                 {"conjunto-holandes.gml", "AMR03N1234", 25831},
                 {"prefijos-propios.gml", "Prefijos", 25830},
                 {"limites-y-unidades.gml", "ParcelaSiete", 25830}};
    for (const auto& c : cases) {
        const std::vector<linderia::geo::MapParcel> parcels = readMapParcels(foreign + c.file);
        // Boundaries and property units counted as parcels would raise this number. It also guards
        // the indexing that follows.
        ASSERT_EQ(parcels.size(), 1u) << c.file;
        EXPECT_EQ(parcels[0].referencia, c.reference) << c.file;
        // The area is held as text, so it is compared without any rounding or reformatting.
        EXPECT_EQ(parcels[0].superficie, "1000") << c.file;
        EXPECT_EQ(parcels[0].epsg, c.epsg) << c.file;
        ASSERT_EQ(parcels[0].surfaces.size(), 1u) << c.file;
        // Five points are four corners plus the first one repeated to close the ring.
        EXPECT_EQ(parcels[0].surfaces[0].front().size(), 5u) << c.file;
    }
}
