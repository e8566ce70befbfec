#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// A ring of a parcel's boundary as the file gives it.
struct RingSource {
    std::string coordinates;  // the text of its gml:posList, or its gml:pos texts in turn
};

// One surface of a parcel (a polygon patch or a polygon): the exterior ring, then the holes.
// Incomplete when one of its rings could not be read; it still counts as a surface.
struct SurfaceSource {
    std::vector<RingSource> rings;
    bool complete = true;
};

// The parcels of Cadastral Parcels 4.0 among the document's parcels (CheckedDocument::parcels),
// in document order: those the cadastre's rules are checked on. A 3.0 file is refused as such.
std::vector<pugi::xml_node> findParcels(const CheckedDocument& document);

// The parcel (one of CheckedDocument::parcels) that holds `element`, or `element` itself when it
// is one; an empty handle when it is outside every parcel.
pugi::xml_node parcelOf(const CheckedDocument& document, pugi::xml_node element);

// The gml:id of the parcel that holds `element`, or of `element` itself when it is a parcel;
// empty when there is no such parcel or it has no gml:id.
std::string parcelIdOf(const CheckedDocument& document, pugi::xml_node element);

// The surfaces of a parcel's cp:geometry. Adds an Error for a geometry that is not made of
// surfaces, a surface without exterior ring, a ring without readable coordinates, a dimension
// other than 2 and a geometry without srsName. A parcel without cp:geometry yields no surface
// and no finding: the order of its elements is checked elsewhere.
std::vector<SurfaceSource> readSurfaces(const CheckedDocument& document, pugi::xml_node parcel,
                                        const Subject& subject, std::vector<Finding>& findings);

}  // namespace linderia::check
