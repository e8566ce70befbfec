#include "gml/FeatureMembers.h"

#include <string>
#include <utility>

namespace linderia {

namespace {

constexpr const char* kGmlUri = "http://www.opengis.net/gml/3.2";
constexpr const char* kWfsUri = "http://www.opengis.net/wfs/2.0";

enum class MemberKind { None, Holder, List };

bool isGmlFeatureMember(const xml::Node& element)
{
    return element.name() == "gml:featureMember" ||
           (element.localName() == "featureMember" && element.namespaceUri() == kGmlUri);
}

// Only the three local names are looked up further, so a walk over a large file resolves a
// namespace for its members alone.
MemberKind kindOf(const xml::Node& element)
{
    const std::string name = element.name();
    if (name == "gml:featureMember")
        return MemberKind::Holder;
    if (name == "gml:featureMembers")
        return MemberKind::List;
    const std::string local = element.localName();
    if (local != "featureMember" && local != "featureMembers" && local != "member")
        return MemberKind::None;
    const std::string uri = element.namespaceUri();
    if (local == "member")
        return uri == kWfsUri ? MemberKind::Holder : MemberKind::None;
    if (uri != kGmlUri)
        return MemberKind::None;
    return local == "featureMember" ? MemberKind::Holder : MemberKind::List;
}

void collectMembers(const xml::NodeList& list, std::vector<FeatureMember>& members)
{
    for (std::size_t i = 0; i < list.count(); ++i) {
        const xml::Node node = list.item(i);
        if (!node.isElement())
            continue;
        switch (kindOf(node)) {
        case MemberKind::Holder:
            members.push_back(FeatureMember::holder(node));
            break;
        case MemberKind::List: {
            const xml::NodeList features = node.childNodes();
            for (std::size_t k = 0; k < features.count(); ++k) {
                if (features.item(k).isElement())
                    members.push_back(FeatureMember::listed(features.item(k)));
            }
            break;
        }
        case MemberKind::None:
            if (node.hasChildNodes())
                collectMembers(node.childNodes(), members);
            break;
        }
    }
}

}  // namespace

FeatureMember::FeatureMember(xml::Node element, bool listed)
    : element_(std::move(element)), listed_(listed)
{
    if (listed_)
        alone_ = xml::NodeList::of({element_});
}

FeatureMember FeatureMember::holder(xml::Node element)
{
    return FeatureMember(std::move(element), false);
}

FeatureMember FeatureMember::listed(xml::Node feature)
{
    return FeatureMember(std::move(feature), true);
}

std::vector<FeatureMember> featureMembers(const xml::Document& document)
{
    std::vector<FeatureMember> members;
    collectMembers(document.topLevel(), members);
    return members;
}

void appendFeatureMember(xml::Node& collection, const FeatureMember& member)
{
    if (isGmlFeatureMember(member.element())) {
        collection.appendChild(member.element());
        return;
    }
    // The template binds gml on its gml:FeatureCollection, so the new element needs no
    // declaration of its own.
    xml::Node wrapper = collection.appendElement("gml:featureMember");
    const xml::NodeList content = member.childNodes();
    for (std::size_t i = 0; i < content.count(); ++i)
        wrapper.appendChild(content.item(i));
}

}  // namespace linderia
