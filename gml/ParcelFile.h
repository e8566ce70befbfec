#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "gml/XmlDocument.h"
#include "parcel/Result.h"

namespace linderia {

// The INSPIRE Cadastral Parcels encoding a parcel is written in. The cadastre takes 4.0 only;
// 3.0 files are still read, and written back as 4.0.
enum class CpVersion { V4, V3 };

// One ring of a parcel's boundary, as the file gives it.
struct ParcelRing {
    std::string positions;  // its gml:posList text, or its gml:pos texts joined by blanks
    bool exterior = true;   // gml:exterior, else gml:interior
    int line = 0;           // the line of its gml:LinearRing, 0 when the text is not known
    // Read as an outline (ParcelContent::Outline), the gml:posList text as the tree holds it,
    // `positions` then empty: valid while the tree is.
    std::string_view view;

    // The ring's coordinates as written, however they were read.
    std::string_view text() const { return view.empty() ? std::string_view(positions) : view; }
};

// One surface of a parcel (a gml:PolygonPatch or gml:Polygon): its exterior ring, then its
// interior rings, in file order. A boundary without a gml:LinearRing gives no ring.
struct ParcelSurface {
    std::vector<ParcelRing> rings;
    // The reference system the surface is in: the srsName of the nearest geometry above its
    // rings that states one, else that of the collection's gml:boundedBy envelope; empty when
    // neither states one.
    std::string srsName;
};

// One cp:CadastralParcel feature, as plain data taken from that feature alone: every text is as
// written, and one that the file leaves out (or writes empty) is nullopt.
struct ParcelFeature {
    CpVersion version = CpVersion::V4;
    int line = 0;  // the line where the cp:CadastralParcel starts, 0 when the text is not known
    // Its place among the file's feature members, in document order as featureMembers lists them
    // (gml:featureMember, WFS member, each feature of gml:featureMembers); npos for a parcel that
    // stands in no member (a file whose root is the parcel).
    std::size_t member = npos;
    std::optional<std::string> gmlId;
    std::optional<std::string> localId;      // cp:inspireId/base:Identifier/base:localId
    std::optional<std::string> idNamespace;  // cp:inspireId/base:Identifier/base:namespace
    std::optional<std::string> areaValue;    // cp:areaValue
    std::optional<std::string> label;        // cp:label
    std::optional<std::string> nationalCadastralReference;
    std::optional<std::string> referencePoint;  // the gml:pos of cp:referencePoint's gml:Point
    // The corners of the parcel's own gml:boundedBy envelope, "X Y" as written.
    std::optional<std::string> lowerCorner;
    std::optional<std::string> upperCorner;
    // The reference system of its geometry: the first surface's, else the srsName its geometry
    // or the collection's envelope states; empty when none does.
    std::string srsName;
    // The UTM zone srsName gives ("28" to "31"), nullopt when it gives none (zoneFromSrsName).
    std::optional<std::string> zone;
    std::vector<ParcelSurface> surfaces;  // in file order

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

// What a file holds: its parcels, in document order, and what a user should hear about the rest.
struct ParcelFile {
    std::string name;  // how messages call the file
    std::vector<ParcelFeature> parcels;
    std::size_t members = 0;  // the number of feature members
    // The number of parcels, and of their surfaces, in the file: also those readFirstParcel
    // counts without listing them (it counts surfaces only up to two, which tells one from
    // several).
    std::size_t parcelCount = 0;
    std::size_t surfaceCount = 0;
    // Avisos, in Spanish, naming the file: the features that are not parcels (boundaries,
    // property units, any other type), counted by type; each parcel whose geometry states no
    // reference system; each reference system that gives no zone.
    std::vector<std::string> warnings;
};

// The EPSG code an srsName names: "EPSG:25830", "http://www.opengis.net/def/crs/EPSG/0/25830"
// (also over https), "urn:ogc:def:crs:EPSG::25830" (with or without a version) give 25830;
// nullopt for any other form.
std::optional<int> epsgCodeOfSrsName(std::string_view srsName);

// The zone of the systems the cadastre takes: EPSG 25829, 25830, 25831 (ETRS89 / UTM 29N-31N)
// give "29", "30", "31" and 32628 (WGS 84 / UTM 28N) "28", in every form epsgCodeOfSrsName
// reads. Any other system, or an srsName that names none, gives no zone but a message naming it.
Result<std::string> zoneFromSrsName(std::string_view srsName);

// Reads the parcels of a file by the loader's rules, with the line of each parcel and ring.
// Throws PlatformError naming the file when it cannot be read, is larger than the loader takes
// or is not well-formed XML. `name` is how messages call the file.
ParcelFile readParcelFile(const std::string& path, const std::string& name);

// As readParcelFile, but only the first parcel is listed; the others are counted, with their
// surfaces, and their reference systems are not looked at: what reading one parcel out of a
// municipality's file needs, without a copy of the rest. Lines are given within the first 4 MB
// of the file, 0 past them.
ParcelFile readFirstParcel(const std::string& path, const std::string& name);

// What a reading takes of each parcel: everything; only what finds and names it (its version,
// line, member, gml:id, localId and namespace), for a reader that moves the parcels of a large
// file as they are; or its outline, for a map of many parcels: its version, member, localId,
// namespace and cp:nationalCadastralReference and its rings, each gml:posList a view into the
// tree, without gml:id, lines or reference systems.
enum class ParcelContent { Whole, Identity, Outline };

// The parcels of a loaded document, without lines (the document keeps no copy of its text).
// Throws PlatformError platform::kNoDocument when nothing is loaded.
ParcelFile readParcelDocument(const xml::Document& document, const std::string& name,
                              ParcelContent content = ParcelContent::Whole);

// Called with each parcel a reading finds, and its element; both valid during the call only.
using ParcelVisitor = std::function<void(const ParcelFeature&, pugi::xml_node)>;

// As readParcelElements without lines, handing each parcel to `each` in document order instead
// of listing it: for a reader that keeps something else of each parcel of a large file. The file
// returned lists no parcel; it counts them, and its Avisos name the features that are not
// parcels (those on reference systems are left to `each`). Never fails.
ParcelFile visitParcelTree(const pugi::xml_node& root, const std::string& name,
                           ParcelContent content, const ParcelVisitor& each);

// The srsName the geometry of the cp:CadastralParcel `parcel` declares as a whole: its first
// cp:geometry's own, else that of the first element inside it that carries one (in document
// order, even when empty); nullopt when no element of that geometry carries one. Unlike
// ParcelFeature::srsName, it never comes from the collection. For the parcel sheet, which takes
// the system its geometry states.
std::optional<std::string> geometrySrsNameOf(pugi::xml_node parcel);

}  // namespace linderia
