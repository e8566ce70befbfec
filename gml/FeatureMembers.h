#pragma once

#include <vector>

#include "gml/XmlDocument.h"

namespace linderia {

// One feature of a collection file as the grouping and the multi preview walk them. Our own
// files hold each parcel in a gml:featureMember; the cadastre's downloads, WFS 2.0 collections,
// in a WFS member; other producers may list several features inside one gml:featureMembers.
class FeatureMember {
public:
    // No member: its element is none, and asking for its children throws PlatformError.
    FeatureMember() = default;

    // A gml:featureMember or WFS member element, whose children are the member's content.
    static FeatureMember holder(xml::Node element);

    // A feature listed directly inside gml:featureMembers: the feature is the whole content.
    static FeatureMember listed(xml::Node feature);

    // The element as it stands in the file: the holder, or the listed feature itself.
    const xml::Node& element() const { return element_; }

    // What the searches inside the member run over: the holder's children, or a list holding the
    // listed feature alone. The same list on every call, as a node's child list is.
    xml::NodeList childNodes() const { return listed_ ? alone_ : element_.childNodes(); }

private:
    FeatureMember(xml::Node element, bool listed);

    xml::Node element_;
    bool listed_ = false;
    xml::NodeList alone_;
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
// xml::Node::appendChild.
void appendFeatureMember(xml::Node& collection, const FeatureMember& member);

}  // namespace linderia
