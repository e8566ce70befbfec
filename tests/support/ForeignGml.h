#pragma once

#include <string>
#include <vector>

// Parcel files other producers write. The cadastre's downloads are WFS 2.0 collections: the WFS
// namespace as the default one, each parcel in an unprefixed member, comments before the root,
// the identifier in the base namespace as a default namespace, position lists of one pair per
// line with indentation and a count attribute, an area with decimals. GDAL lists features in
// gml:featureMember or gml:featureMembers under a root of its own ogr namespace.
namespace linderia::test {

// One surface: its exterior ring and any interior rings, each as "X Y" pairs.
struct WfsSurface {
    std::vector<std::string> exterior;
    std::vector<std::vector<std::string>> interiors = {};
};

struct WfsParcel {
    std::string reference;  // 14 characters
    std::string area = "1041.63";
    std::vector<WfsSurface> surfaces;
};

// A square ring of `side` metres from (x0, y0), closed, with four decimals.
inline std::vector<std::string> wfsSquare(int x0, int y0, int side = 20)
{
    const auto pair = [](int x, int y) {
        return std::to_string(x) + ".0000 " + std::to_string(y) + ".0000";
    };
    return {pair(x0, y0), pair(x0 + side, y0), pair(x0 + side, y0 + side), pair(x0, y0 + side),
            pair(x0, y0)};
}

inline std::string wfsPosList(const std::vector<std::string>& pairs)
{
    std::string text =
        "<gml:posList srsDimension=\"2\" count=\"" + std::to_string(pairs.size()) + "\">";
    for (std::size_t i = 0; i < pairs.size(); ++i)
        text += (i == 0 ? "" : "\n                ") + pairs[i];
    return text + "</gml:posList>";
}

// The cp:CadastralParcel element of one parcel, as the cadastre writes it.
inline std::string wfsParcel(const WfsParcel& p)
{
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    const std::string id = "ES.SDGC.CP." + p.reference;
    std::string x = "<cp:CadastralParcel gml:id=\"" + id +
                    "\">\n"
                    "<cp:areaValue uom=\"m2\">" +
                    p.area +
                    "</cp:areaValue>\n"
                    "<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>\n"
                    "<cp:endLifespanVersion xsi:nil=\"true\" nilReason=\"http://inspire.ec.europa."
                    "eu/codelist/VoidReasonValue/Unpopulated\"/>\n"
                    "<cp:geometry><gml:MultiSurface gml:id=\"MultiSurface_" +
                    id + "\" srsName=\"" + srs + "\">\n";
    for (std::size_t k = 0; k < p.surfaces.size(); ++k) {
        x += "<gml:surfaceMember><gml:Surface gml:id=\"Surface_" + id + "." +
             std::to_string(k + 1) + "\" srsName=\"" + srs +
             "\">\n"
             "<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>\n              " +
             wfsPosList(p.surfaces[k].exterior) + "\n</gml:LinearRing></gml:exterior>\n";
        for (const std::vector<std::string>& hole : p.surfaces[k].interiors) {
            x += "<gml:interior><gml:LinearRing>\n              " + wfsPosList(hole) +
                 "\n</gml:LinearRing></gml:interior>\n";
        }
        x += "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>\n";
    }
    x += "</gml:MultiSurface></cp:geometry>\n"
         "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">\n"
         "<localId>" +
         p.reference +
         "</localId><namespace>ES.SDGC.CP</namespace></Identifier>"
         "</cp:inspireId>\n"
         "<cp:label>11</cp:label>\n"
         "<cp:nationalCadastralReference>" +
         p.reference +
         "</cp:nationalCadastralReference>\n"
         "<cp:referencePoint><gml:Point gml:id=\"ReferencePoint_" +
         id + "\" srsName=\"" + srs +
         "\">\n<gml:pos>500010.00 4400010.00</gml:pos></gml:Point></cp:referencePoint>\n"
         "</cp:CadastralParcel>\n";
    return x;
}

inline std::string wfsMember(const WfsParcel& p)
{
    return "<member>\n" + wfsParcel(p) + "</member>\n";
}

// A download holding the given parcels.
inline std::string wfsDownload(const std::vector<WfsParcel>& parcels)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<!--Parcela Catastral de la D.G. del Catastro.-->\n"
                    "<!--La precisión es la que corresponde nominalmente a la escala de captura de "
                    "la cartografía-->\n"
                    "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\"\n"
                    "    xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                    "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\"\n"
                    "    xmlns:gmd=\"http://www.isotc211.org/2005/gmd\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n"
                    "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                    "    timeStamp=\"2026-01-01T00:00:00\" numberMatched=\"" +
                    std::to_string(parcels.size()) + "\" numberReturned=\"" +
                    std::to_string(parcels.size()) + "\">\n";
    for (const WfsParcel& p : parcels)
        x += wfsMember(p);
    return x + "</FeatureCollection>\n";
}

// The cadastre's parcels listed in one gml:featureMembers under GDAL's root element.
inline std::string ogrFeatureMembers(const std::vector<WfsParcel>& parcels)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                    "<ogr:FeatureCollection\n"
                    "     gml:id=\"aFeatureCollection\"\n"
                    "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                    "     xmlns:ogr=\"http://ogr.maptools.org/\"\n"
                    "     xmlns:gml=\"http://www.opengis.net/gml/3.2\"\n"
                    "     xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n"
                    "  <gml:featureMembers>\n";
    for (const WfsParcel& p : parcels)
        x += wfsParcel(p);
    return x + "  </gml:featureMembers>\n</ogr:FeatureCollection>\n";
}

// What GDAL's ogr2ogr writes for a polygon layer in GML 3.2 with a gml:FeatureCollection: the
// features are GDAL's own, with no cadastral parcel among them.
inline const char* kOgrPolygons =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<gml:FeatureCollection\n"
    "     gml:id=\"aFeatureCollection\"\n"
    "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "     xsi:schemaLocation=\"http://ogr.maptools.org/ recintos.xsd\"\n"
    "     xmlns:ogr=\"http://ogr.maptools.org/\"\n"
    "     xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n"
    "  <gml:boundedBy><gml:Envelope srsName=\"urn:ogc:def:crs:EPSG::25830\"><gml:lowerCorner>"
    "500000 4400000</gml:lowerCorner><gml:upperCorner>500020 4400020</gml:upperCorner>"
    "</gml:Envelope></gml:boundedBy>\n"
    "  <gml:featureMember>\n"
    "    <ogr:recintos gml:id=\"recintos.0\">\n"
    "      <ogr:geometryProperty><gml:Polygon srsName=\"urn:ogc:def:crs:EPSG::25830\" "
    "gml:id=\"recintos.geom.0\"><gml:exterior><gml:LinearRing><gml:posList>500000 4400000 "
    "500020 4400000 500020 4400020 500000 4400000</gml:posList></gml:LinearRing></gml:exterior>"
    "</gml:Polygon></ogr:geometryProperty>\n"
    "      <ogr:localId>9872023VH5797S</ogr:localId>\n"
    "    </ogr:recintos>\n"
    "  </gml:featureMember>\n"
    "</gml:FeatureCollection>\n";

}  // namespace linderia::test
