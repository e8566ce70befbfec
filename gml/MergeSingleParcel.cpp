#include "gml/MergeSingleParcel.h"

#include <optional>
#include <utility>

#include "geom/SurfaceUnion.h"
#include "gml/GmlNamespaces.h"
#include "gml/GroupParcel.h"
#include "gml/MergeArea.h"
#include "gml/MergeInput.h"
#include "gml/PositionList.h"
#include "parcel/Numbers.h"

namespace linderia::merge {

namespace {

using geom::RingTexts;
using geom::SurfaceTexts;
using geom::UnionPart;
using geom::VertexText;

// Follows the message of a single-parcel grouping that cannot be written.
constexpr const char* kNothingDone = " No se ha realizado ninguna acción.";

// A corner's text is X, one space, Y: split at the first space, so a text without one is all Y.
std::pair<double, double> readCorner(const std::string& text, const NumberSettings& settings)
{
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {MiStrToFloat("", settings), MiStrToFloat(text, settings)};
    const double x = MiStrToFloat(text.substr(0, space), settings);
    return {x, MiStrToFloat(text.substr(space + 1), settings)};
}

// The positions of a ring. Nullopt when the values do not pair up; throws PlatformError for a
// value that is not a number.
std::optional<RingTexts> readRing(const ParcelRing& source, const NumberSettings& settings)
{
    std::vector<std::string> values;
    forEachPositionValue(source.positions,
                         [&](std::string_view value) { values.emplace_back(value); });
    if (values.size() % 2 != 0)
        return std::nullopt;
    RingTexts ring;
    ring.reserve(values.size() / 2);
    for (std::size_t k = 0; k < values.size(); k += 2) {
        const double x = MiStrToFloat(values[k], settings);
        const double y = MiStrToFloat(values[k + 1], settings);
        ring.push_back({values[k], values[k + 1], x, y});
    }
    return ring;
}

// Every surface of a parcel, its exterior ring then its holes; false when a ring's values do
// not pair up.
bool readSurfaces(const ParcelFeature& parcel, const NumberSettings& settings,
                  std::vector<SurfaceTexts>& surfaces)
{
    for (const ParcelSurface& source : parcel.surfaces) {
        SurfaceTexts surface;
        for (const ParcelRing& ring : source.rings) {
            std::optional<RingTexts> read = readRing(ring, settings);
            if (!read)
                return false;
            surface.rings.push_back(std::move(*read));
        }
        surfaces.push_back(std::move(surface));
    }
    return true;
}

// Our own files carry no corners: a side a parcel's corners do not give comes from the
// positions of its surfaces instead, and a parcel with neither gives nothing.
void addParcelBox(const ParcelFeature& parcel, const std::vector<SurfaceTexts>& surfaces,
                  const NumberSettings& settings, Box& box)
{
    if (parcel.lowerCorner) {
        const auto [x, y] = readCorner(*parcel.lowerCorner, settings);
        box.lowerWith(x, y);
    }
    if (parcel.upperCorner) {
        const auto [x, y] = readCorner(*parcel.upperCorner, settings);
        box.upperWith(x, y);
    }
    if (parcel.lowerCorner && parcel.upperCorner)
        return;
    Box positions;
    for (const SurfaceTexts& surface : surfaces) {
        for (const RingTexts& ring : surface.rings) {
            for (const VertexText& v : ring) {
                positions.lowerWith(v.xValue, v.yValue);
                positions.upperWith(v.xValue, v.yValue);
            }
        }
    }
    if (!positions.hasMin)
        return;
    if (!parcel.lowerCorner)
        box.lowerWith(positions.minX, positions.minY);
    if (!parcel.upperCorner)
        box.upperWith(positions.maxX, positions.maxY);
}

// The running values of a single-parcel grouping.
struct SingleParcel {
    xml::Document firstFile;       // holds the output parcel's member until it moves
    FeatureMember first;           // the member of the first file's first parcel
    GroupValues group;             // its name, reference system, summed area and box
    std::vector<UnionPart> parts;  // every parcel's surfaces, in walk order
};

// How messages call a parcel: its reference, else its gml:id, else its place.
std::string parcelName(const ParcelFeature& parcel, std::size_t j, const std::string& path)
{
    if (parcel.localId)
        return *parcel.localId;
    if (parcel.gmlId && !parcel.gmlId->empty())
        return *parcel.gmlId;
    return "nº " + std::to_string(j + 1) + " de «" + path + "»";
}

// Adds a parcel's area, box and surfaces. Area texts are whole square metres, but a decimal one
// must be summed right under either locale: our own files always write a point, so either
// separator is read. Returns the message that stops the grouping when the parcel declares no
// area or a ring's values do not pair up, nullopt otherwise.
std::optional<std::string> addSingleParcelMember(const ParcelFeature& source, std::size_t j,
                                                 const std::string& path,
                                                 const NumberSettings& settings,
                                                 SingleParcel& parcel)
{
    UnionPart part;
    part.nombre = parcelName(source, j, path);
    // The sum is the group's declared area: a parcel that declares none would leave it short.
    if (!source.areaValue)
        return "Error. La parcela " + part.nombre +
               " no indica su superficie (cp:areaValue), que la agrupación suma.";
    parcel.group.area += MiStrToFloat(*source.areaValue, settings);
    if (!readSurfaces(source, settings, part.surfaces))
        return "Error. Un anillo de la parcela " + part.nombre +
               " tiene un número impar de valores: a algún vértice le falta la X o la Y.";
    addParcelBox(source, part.surfaces, settings, parcel.group.box);
    parcel.parts.push_back(std::move(part));
    return std::nullopt;
}

}  // namespace

Outcome mergeSingleParcel(const std::vector<std::string>& paths, const std::string& name,
                          pugi::xml_node collection, const NumberSettings& settings,
                          Dialogs& dialogs, const MergeProgress& progress,
                          const MergeWording& wording)
{
    SingleParcel parcel;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        report(progress, i, paths.size());
        InputFile file = loadInput(paths[i], ParcelContent::Whole);
        if (!file.firstParcel && i == 0) {
            dialogs.message(wording.firstFileWithoutParcel);
            return Outcome::Stopped;
        }
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(paths[i]));
            continue;
        }
        if (i == 0) {
            parcel.first = file.members[file.firstParcel->member];
            parcel.group.srsName = file.firstParcel->srsName;
        }
        for (std::size_t j = 0; j < file.members.size(); ++j) {
            if (!file.parcelOf[j])
                continue;
            if (const std::optional<std::string> problem =
                    addSingleParcelMember(*file.parcelOf[j], j, paths[i], settings, parcel)) {
                dialogs.message(*problem + kNothingDone);
                return Outcome::Stopped;
            }
        }
        if (i == 0)
            parcel.firstFile = std::move(file.doc);
    }
    const geom::SurfaceUnion united = geom::uneSuperficies(parcel.parts);
    if (!united) {
        const geom::UnionProblem& problem = united.problem();
        dialogs.message(problem.text + (problem.invalidContour ? wording.checkFileHint : "") +
                        kNothingDone + (problem.separateParcels ? wording.asCollectionHint : ""));
        return Outcome::Stopped;
    }
    parcel.group.name = name;
    parcel.group.area = groupArea(parcel.group.area, parcel.parts.size(), *united, dialogs);
    if (const pugi::xml_node cadastral = parcel.first.content(gmlns::kCp4, "CadastralParcel"))
        editGroupParcel(cadastral, parcel.group, *united);
    appendFeatureMember(collection, parcel.first);
    return Outcome::Done;
}

}  // namespace linderia::merge
