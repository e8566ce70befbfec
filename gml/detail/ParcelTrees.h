#pragma once

// The parcel reader over a text or a parsed tree, with lines and each parcel's element: what the
// tests of the reader compare its readings with. The program reads files (gml/ParcelFile.h).

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "gml/ParcelFile.h"

namespace linderia {

// As readParcelFile, for a text.
ParcelFile readParcelText(std::string text, const std::string& name);

// The parcels under `root` (a parsed document or its element), as readParcelFile gives them;
// `text`, the bytes it was parsed from before any in-place parse changed them, gives the lines
// when it is not empty. Never fails.
ParcelFile readParcelTree(const pugi::xml_node& root, std::string_view text,
                          const std::string& name);

// The parcels of a tree with the element of each: `elements[i]` is the cp:CadastralParcel that
// `file.parcels[i]` was read from, valid while the tree is.
struct ParcelTree {
    ParcelFile file;
    std::vector<pugi::xml_node> elements;
};

// As readParcelTree, with each parcel's element and `content` of each parcel; readParcelTree
// is this reading's file. Never fails.
ParcelTree readParcelElements(const pugi::xml_node& root, std::string_view text,
                              const std::string& name,
                              ParcelContent content = ParcelContent::Whole);

}  // namespace linderia
