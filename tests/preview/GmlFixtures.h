#pragma once

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

namespace linderia::test {

// One cadastral parcel of a fixture file: each ring text is one surface member's posList.
struct FixtureParcel {
    std::string reference;  // empty: no localId element at all
    std::string area;       // empty: no cp:areaValue element at all
    std::vector<std::string> rings;
};

// A feature collection of the given parcels, spelled as the cadastre spells it; with
// `prefixedIds` false the identifier is written as our own single-parcel files write it,
// <localId> without a prefix.
inline std::string gmlOf(const std::vector<FixtureParcel>& parcels, bool prefixedIds = true)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- fixture -->\n"
        "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
        "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
        "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
        "xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\" gml:id=\"ES.LOCAL.CP\">\n";
    int surface = 0;
    for (const FixtureParcel& parcel : parcels) {
        text += "<gml:featureMember>\n<cp:CadastralParcel gml:id=\"ES.SDGC.CP." + parcel.reference +
                "\">\n";
        if (!parcel.area.empty())
            text += "<cp:areaValue uom=\"m2\">" + parcel.area + "</cp:areaValue>\n";
        text +=
            "<cp:geometry>\n<gml:MultiSurface gml:id=\"MS\" srsName=\"http://www.opengis.net/def/"
            "crs/EPSG/0/25830\">\n";
        for (const std::string& ring : parcel.rings) {
            text += "<gml:surfaceMember>\n<gml:Surface gml:id=\"S" + std::to_string(++surface) +
                    "\">\n<gml:patches>\n<gml:PolygonPatch>\n<gml:exterior>\n<gml:LinearRing>\n"
                    "<gml:posList srsDimension=\"2\">" +
                    ring +
                    "</gml:posList>\n</gml:LinearRing>\n</gml:exterior>\n</gml:PolygonPatch>\n"
                    "</gml:patches>\n</gml:Surface>\n</gml:surfaceMember>\n";
        }
        text += "</gml:MultiSurface>\n</cp:geometry>\n";
        if (!parcel.reference.empty()) {
            const char* id = prefixedIds ? "base:localId" : "localId";
            text += "<cp:inspireId>\n<base:Identifier>\n<" + std::string(id) + ">" +
                    parcel.reference + "</" + id +
                    ">\n<base:namespace>ES.SDGC.CP</base:namespace>\n"
                    "</base:Identifier>\n</cp:inspireId>\n";
        }
        text += "</cp:CadastralParcel>\n</gml:featureMember>\n";
    }
    return text + "</gml:FeatureCollection>\n";
}

// A folder of fixture files that lives as long as the object.
class FixtureFolder {
public:
    // Writes `text` to a file of that name in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string path = folder_.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string path(const std::string& name) const
    {
        return folder_.path().toStdString() + "/" + name;
    }

private:
    QTemporaryDir folder_;
};

}  // namespace linderia::test
