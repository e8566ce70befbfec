#pragma once

// The feature members of a collection file as the grouping moves them: what counts as a member
// and how one lands in the output.

#include <vector>

#include <pugixml.hpp>

#include "gml/XmlDocument.h"

namespace linderia {

// One feature of a collection file. Our own files hold each parcel in a gml:featureMember; the
// cadastre's downloads, WFS 2.0 collections, in a WFS member; other producers may list several
// features inside one gml:featureMembers.
struct FeatureMember {
    // A gml:featureMember or WFS member element, whose children are the member's content; or,
    // when `listed`, a feature listed directly inside gml:featureMembers, the whole content.
    pugi::xml_node element;
    bool listed = false;

    // The member's content element named `local` in the namespace `uri`: a child of the holder,
    // or the listed feature itself. An empty node when there is none.
    pugi::xml_node content(std::string_view uri, std::string_view local) const;
};

// The feature members of a loaded document, in document order: every gml:featureMember (by that
// name, or by local name in the GML 3.2 namespace under any prefix), every member of the WFS 2.0
// namespace, and every element inside a gml:featureMembers. Matched by namespace URI where a
// prefix is not ours, so the cadastre's unprefixed members are found. The search does not go into
// a member: a member inside another belongs to it. Throws PlatformError platform::kNoDocument
// when nothing is loaded.
std::vector<FeatureMember> featureMembers(const xml::Document& document);

// Moves `member` to the end of `collection` (the grouping's gml:FeatureCollection) as a
// gml:featureMember: a gml:featureMember moves as it is, and the content of any other member
// moves into a new gml:featureMember, so the saved collection holds only what its schema allows.
// The moved elements carry the namespace declarations they need there. Throws PlatformError as
// xml::appendMoved.
void appendFeatureMember(pugi::xml_node collection, const FeatureMember& member);

}  // namespace linderia
