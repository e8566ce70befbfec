#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <libxml/parser.h>
#endif

#include "parcel/Numbers.h"
#include "parcel/ParcelEntry.h"

// Parcel GML fixtures for the reader and grouping tests, written here in both spellings the
// cadastre's files use.
namespace linderia::test {

// True when xmllint finds the file namespace-well-formed.
inline bool xmllintAccepts(const std::string& path)
{
#if defined(_WIN32)
    // Debian's xmllint cannot run under wine: libxml2's own parser, which xmllint runs.
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    const xmlDocPtr document = xmlCtxtReadFile(context, path.c_str(), nullptr, XML_PARSE_NONET);
    const bool accepted = document && context->wellFormed && context->nsWellFormed;
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return accepted;
#else
    const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
#endif
}

// One parcel as a fixture writes it.
struct ParcelFixture {
    std::string ref;
    std::string area = "100";
    std::string lowerCorner;  // no gml:boundedBy when empty
    // Written only together with lowerCorner; set alone it has no effect.
    std::string upperCorner;
    // Each string is a flat "x y x y" list that repeats its first vertex: the default goes
    // (10,20), (30,20), (30,40) and back to (10,20).
    std::vector<std::string> rings = {"10 20 30 20 30 40 10 20"};  // one surface each
    bool prefixedIds = true;  // base:localId, else the default-namespace Identifier
    // Changes only the identifier's namespace element; the gml:id values keep their literal
    // ES.LOCAL.CP prefix.
    std::string nameSpace = "ES.LOCAL.CP";
    std::string srsName = "http://www.opengis.net/def/crs/EPSG/0/25830";
};

// A local parcel of 100 m2, a square of 10 m from (x0, 4400000), as "Crear GML" takes it from
// the window.
inline ParcelEntry squareEntry(const std::string& ref, double x0)
{
    ParcelEntry entry;
    entry.ERefCatas = ref;
    entry.kind = ReferenceKind::Local;
    entry.ESup = "100";
    const std::string x = formatGeneralPoint(x0);
    const std::string x10 = formatGeneralPoint(x0 + 10);
    entry.MX = {x, x10, x10, x, x};
    entry.MY = {"4400000", "4400000", "4400010", "4400010", "4400000"};
    return entry;
}

// A parcel of one ring with its envelope's corners ("X Y"; none when empty).
inline ParcelFixture parcel(const std::string& ref, const std::string& area,
                            const std::string& lower, const std::string& upper,
                            const std::string& ring)
{
    ParcelFixture p;
    p.ref = ref;
    p.area = area;
    p.lowerCorner = lower;
    p.upperCorner = upper;
    p.rings = {ring};
    return p;
}

inline std::string memberXml(const ParcelFixture& p)
{
    std::ostringstream x;
    x << "<gml:featureMember><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." << p.ref << "\">";
    if (!p.lowerCorner.empty()) {
        x << "<gml:boundedBy><gml:Envelope srsName=\"" << p.srsName << "\"><gml:lowerCorner>"
          << p.lowerCorner << "</gml:lowerCorner><gml:upperCorner>" << p.upperCorner
          << "</gml:upperCorner></gml:Envelope></gml:boundedBy>";
    }
    x << "<cp:areaValue uom=\"m2\">" << p.area << "</cp:areaValue>"
      << "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>"
      << "<cp:geometry><gml:MultiSurface gml:id=\"Multisurface_ES.LOCAL.CP." << p.ref
      << "\" srsName=\"" << p.srsName << "\">";
    // The index keeps gml:id unique within a parcel: ref "A" with two rings gives
    // Surface_ES.LOCAL.CP.A.0 and Surface_ES.LOCAL.CP.A.1. Each ring is an exterior, never a hole.
    for (std::size_t k = 0; k < p.rings.size(); ++k) {
        x << "<gml:surfaceMember><gml:Surface gml:id=\"Surface_ES.LOCAL.CP." << p.ref << "." << k
          << "\" srsName=\"" << p.srsName << "\"><gml:patches><gml:PolygonPatch><gml:exterior>"
          << "<gml:LinearRing><gml:posList srsDimension=\"2\">" << p.rings[k]
          << "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>"
          << "</gml:Surface></gml:surfaceMember>";
    }
    x << "</gml:MultiSurface></cp:geometry><cp:inspireId>";
    // Both branches put the elements in the same namespace, since xmlns on Identifier also covers
    // its children. Only the spelling differs, which matters to code that looks names up as
    // written.
    if (p.prefixedIds) {
        x << "<base:Identifier><base:localId>" << p.ref << "</base:localId><base:namespace>"
          << p.nameSpace << "</base:namespace></base:Identifier>";
    } else {
        x << "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" << p.ref
          << "</localId><namespace>" << p.nameSpace << "</namespace></Identifier>";
    }
    x << "</cp:inspireId><cp:label/><cp:nationalCadastralReference/>"
      << "<cp:referencePoint><gml:Point gml:id=\"ReferencePoint_ES.LOCAL.CP." << p.ref
      << "\" srsName=\"" << p.srsName << "\"><gml:pos>1 2</gml:pos></gml:Point></cp:referencePoint>"
      << "</cp:CadastralParcel></gml:featureMember>";
    return x.str();
}

inline const char* kCollectionOpen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
    "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
    "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

// A file holding the given members (already written) inside a gml:FeatureCollection.
inline std::string collectionXml(const std::string& members)
{
    return std::string(kCollectionOpen) + members + "</gml:FeatureCollection>\n";
}

inline std::string parcelFile(const ParcelFixture& p)
{
    return collectionXml(memberXml(p));
}

}  // namespace linderia::test
