/*
 * Finds the feature members of a parsed collection and moves them into another one. featureMembers
 * walks the tree and has kindOf sort each element into a holder of one member, a list of features
 * or neither. The nodes it returns are handles into the source document, which must outlive them.
 * FeatureMember::content only looks inside a member, while appendFeatureMember takes nodes out of
 * their place.
 */
#include "gml/FeatureMembers.h"

#include <string>

#include "gml/XmlNodes.h"

namespace linderia {

namespace {

constexpr std::string_view kGmlUri = "http://www.opengis.net/gml/3.2";
constexpr std::string_view kWfsUri = "http://www.opengis.net/wfs/2.0";

enum class MemberKind { None, Holder, List };

bool named(pugi::xml_node element, std::string_view uri, std::string_view local)
{
    return element.type() == pugi::node_element && xml::localName(element) == local &&
           xml::namespaceUri(element) == uri;
}

// Only the three local names are looked up further, so a walk over a large file resolves a
// namespace for its members alone.
MemberKind kindOf(pugi::xml_node element)
{
    const std::string_view name = element.name();
    // The usual prefixed names are settled by comparing strings, with no namespace lookup,
    // whatever URI the prefix is bound to.
    if (name == "gml:featureMember")
        return MemberKind::Holder;
    if (name == "gml:featureMembers")
        return MemberKind::List;
    const std::string_view local = xml::localName(element);
    if (local != "featureMember" && local != "featureMembers" && local != "member")
        return MemberKind::None;
    const std::string uri = xml::namespaceUri(element);
    if (local == "member")
        return uri == kWfsUri ? MemberKind::Holder : MemberKind::None;
    if (uri != kGmlUri)
        return MemberKind::None;
    return local == "featureMember" ? MemberKind::Holder : MemberKind::List;
}

// The loader bounds the nesting, so the recursion stays shallow.
void collectMembers(pugi::xml_node node, std::vector<FeatureMember>& members)
{
    if (node.type() != pugi::node_element)
        return;
    switch (kindOf(node)) {
    case MemberKind::Holder:
        members.push_back({node, false});
        break;
    case MemberKind::List:
        for (pugi::xml_node feature : node.children()) {
            if (feature.type() == pugi::node_element)
                members.push_back({feature, true});
        }
        break;
    case MemberKind::None:
        for (pugi::xml_node child : node.children())
            collectMembers(child, members);
        break;
    }
}

}  // namespace

pugi::xml_node FeatureMember::content(std::string_view uri, std::string_view local) const
{
    // A listed feature is itself the content, so it alone is compared and its children are not
    // searched.
    if (listed)
        return named(element, uri, local) ? element : pugi::xml_node();
    for (pugi::xml_node child : element.children()) {
        if (named(child, uri, local))
            return child;
    }
    return {};
}

std::vector<FeatureMember> featureMembers(const xml::Document& document)
{
    std::vector<FeatureMember> members;
    for (pugi::xml_node node : document.topLevel())
        collectMembers(node, members);
    return members;
}

void appendFeatureMember(pugi::xml_node collection, const FeatureMember& member)
{
    // Holder covers WFS members too, so the local name is tested as well: only a featureMember can
    // move whole.
    if (kindOf(member.element) == MemberKind::Holder &&
        xml::localName(member.element) == "featureMember") {
        xml::appendMoved(collection, member.element);
        return;
    }
    // The template binds gml on its gml:FeatureCollection, so the new element needs no
    // declaration of its own.
    const pugi::xml_node wrapper = xml::appendElement(collection, "gml:featureMember");
    if (member.listed) {
        xml::appendMoved(wrapper, member.element);
        return;
    }
    // Each move takes the first child out of the member, which is what brings the loop to its end;
    // text and comments go along with the elements.
    while (const pugi::xml_node content = member.element.first_child())
        xml::appendMoved(wrapper, content);
}

}  // namespace linderia
