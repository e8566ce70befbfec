// The checks that follow the parse: a walk shared by two threads, the second from the root's
// middle child on, must give what one walk gives (the same fault, reason and place, or none),
// with the namespace rules and without. The loader shares the walk for large texts only; here
// every text is shared.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "gml/detail/SharedWalk.h"

namespace {

using linderia::xml::XmlFault;

std::optional<XmlFault> parsed(const std::string& text, bool namespaces, std::size_t sharedFrom)
{
    std::string bytes = text;  // parsed in place
    pugi::xml_document doc;
    return linderia::xml::detail::parseXmlSharingFrom(doc, bytes.data(), bytes.size(), nullptr,
                                                      namespaces, sharedFrom);
}

std::string describe(const std::optional<XmlFault>& fault)
{
    if (!fault)
        return "taken";
    return std::to_string(fault->status) + " «" + fault->reason + "» at " +
           std::to_string(fault->offset) + (fault->tooDeep ? ", too deep" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool namespaces : {false, true}) {
        const std::string single =
            describe(parsed(text, namespaces, std::numeric_limits<std::size_t>::max()));
        const std::string shared = describe(parsed(text, namespaces, 0));
        if (single != shared) {
            std::fprintf(stderr, "load walk%s: one walk gives %s, a shared walk %s\n",
                         namespaces ? " with namespaces" : "", single.c_str(), shared.c_str());
            std::abort();
        }
    }
    return 0;
}
