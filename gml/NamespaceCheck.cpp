#include "gml/NamespaceCheck.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace linderia::xml::detail {

namespace {

constexpr std::string_view kXmlUri = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsUri = "http://www.w3.org/2000/xmlns/";

struct QName {
    std::string_view prefix;  // empty when there is none
    std::string_view local;
    bool valid = true;
};

// A name without a colon may start with a letter, "_" or a character beyond ASCII, not with a
// digit, "-" or "."; pugixml checks this for a whole name but not for the part after a colon.
bool isNcName(std::string_view part)
{
    if (part.empty() || part.find(':') != std::string_view::npos)
        return false;
    const auto first = static_cast<unsigned char>(part.front());
    return first >= 0x80 || first == '_' || (first >= 'a' && first <= 'z') ||
           (first >= 'A' && first <= 'Z');
}

QName split(std::string_view name)
{
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {{}, name, isNcName(name)};
    const std::string_view prefix = name.substr(0, colon);
    const std::string_view local = name.substr(colon + 1);
    return {prefix, local, isNcName(prefix) && isNcName(local)};
}

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

}  // namespace

// The prefixes in scope, innermost last; each element opens a scope with its declarations.
class Scopes {
public:
    void open() { marks_.push_back(bindings_.size()); }
    void close()
    {
        bindings_.resize(marks_.back());
        marks_.pop_back();
    }
    void bind(std::string_view prefix, std::string_view uri)
    {
        bindings_.emplace_back(prefix, uri);
    }

    // The URI bound to `prefix`, nullopt when none is; "xml" is bound by definition.
    std::optional<std::string_view> lookup(std::string_view prefix) const
    {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
            if (it->first == prefix)
                return it->second;
        }
        if (prefix == "xml")
            return kXmlUri;
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> bindings_;
    std::vector<std::size_t> marks_;
};

namespace {

// The bindings that hold at `root` from its ancestors, outermost first.
void bindAncestors(pugi::xml_node root, Scopes& scopes)
{
    std::vector<pugi::xml_node> ancestors;
    for (pugi::xml_node node = root.parent(); node; node = node.parent())
        ancestors.push_back(node);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        for (const pugi::xml_attribute attribute : it->attributes()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                scopes.bind({}, attribute.value());
            else if (name.starts_with("xmlns:"))
                scopes.bind(name.substr(6), attribute.value());
        }
    }
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A character that may stand as it is in a URI reference.
bool isUriChar(char c)
{
    return isAlpha(c) || isDigit(c) ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool hasBrackets(std::string_view text)
{
    return text.find_first_of("[]") != std::string_view::npos;
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// A port: digits whose number libxml2 can hold, which reads a URI with a larger one as no URI.
bool isPort(std::string_view digits)
{
    if (digits.empty() || !allDigits(digits))
        return false;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    constexpr std::string_view kLargest = "2147483647";
    return digits.size() < kLargest.size() ||
           (digits.size() == kLargest.size() && digits <= kLargest);
}

// [userinfo "@"] host [":" port], where the host is a name or an address in brackets. Neither
// the user information nor the host may hold an "@".
bool isAuthority(std::string_view authority)
{
    const std::size_t at = authority.find('@');
    if (at != authority.rfind('@'))
        return false;
    if (at != std::string_view::npos) {
        if (hasBrackets(authority.substr(0, at)))
            return false;
        authority.remove_prefix(at + 1);
    }
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        port = authority.substr(close + 1);
        if (!port.empty() && !port.starts_with(':'))
            return false;
    } else {
        const std::size_t colon = authority.find(':');
        if (hasBrackets(authority.substr(0, colon)))
            return false;
        port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    }
    // A ":" must be followed by the port's digits.
    return port.empty() || isPort(port.substr(1));
}

bool isScheme(std::string_view scheme)
{
    return !scheme.empty() && isAlpha(scheme.front()) &&
           std::all_of(scheme.begin(), scheme.end(), [](char c) {
               return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
           });
}

// True when `uri` has the shape of a URI reference: only URI characters, "%" only before two
// hexadecimal digits, a scheme before a ":" that comes ahead of any "/", "?" or "#", a port of
// digits, and brackets only around an address in the authority.
bool isUriReference(std::string_view uri)
{
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '%') {
            if (i + 2 >= uri.size() || !isHex(uri[i + 1]) || !isHex(uri[i + 2]))
                return false;
            i += 2;
        } else if (!isUriChar(uri[i])) {
            return false;
        }
    }
    const std::size_t hash = uri.find('#');
    if (hash != std::string_view::npos && uri.find('#', hash + 1) != std::string_view::npos)
        return false;
    std::string_view rest = uri.substr(0, uri.find_first_of("?#"));
    if (hasBrackets(uri.substr(rest.size())))
        return false;
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos && colon < rest.find('/')) {
        if (!isScheme(rest.substr(0, colon)))
            return false;
        rest.remove_prefix(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (!isAuthority(rest.substr(0, slash)))
            return false;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    return !hasBrackets(rest);
}

std::optional<std::string> declare(std::string_view prefix, std::string_view uri, Scopes& scopes)
{
    if (prefix == "xmlns")
        return "el prefijo «xmlns» no se puede declarar";
    if ((prefix == "xml") != (uri == kXmlUri) || uri == kXmlnsUri)
        return "el prefijo " + quoted(prefix) + " no se puede ligar a " + quoted(uri);
    if (!prefix.empty() && uri.empty())
        return "el prefijo " + quoted(prefix) + " se declara vacío";
    if (!isUriReference(uri))
        return "el espacio de nombres " + quoted(uri) + " no es un URI";
    scopes.bind(prefix, uri);
    return std::nullopt;
}

std::optional<std::string> checkName(std::string_view name, bool attribute, const Scopes& scopes)
{
    const QName q = split(name);
    if (!q.valid)
        return "el nombre " + quoted(name) + " no es válido con espacios de nombres";
    if (q.prefix.empty())
        return std::nullopt;
    if (q.prefix == "xmlns")
        return "el nombre " + quoted(name) + " usa el prefijo reservado «xmlns»";
    if (!scopes.lookup(q.prefix))
        return std::string("el prefijo ") + quoted(q.prefix) +
               (attribute ? " del atributo " : " del elemento ") + quoted(name) +
               " no está declarado";
    return std::nullopt;
}

// `expanded` is scratch space, kept across elements so that most need no allocation: it first
// gathers the names of the attributes that declare nothing, then their namespaces and local
// names, so that the attributes are read once.
std::optional<std::string>
checkElement(pugi::xml_node element, Scopes& scopes,
             std::vector<std::pair<std::string_view, std::string_view>>& expanded)
{
    expanded.clear();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        std::optional<std::string> error;
        if (name == "xmlns")
            error = declare({}, attribute.value(), scopes);
        else if (!name.starts_with("xmlns:"))
            expanded.emplace_back(name, std::string_view());
        else if (!split(name).valid)
            error = "el nombre " + quoted(name) + " no es válido con espacios de nombres";
        else
            error = declare(name.substr(6), attribute.value(), scopes);
        if (error)
            return error;
    }
    if (auto error = checkName(element.name(), false, scopes))
        return error;

    // The element's own declarations are in scope for its attributes' names.
    std::size_t prefixed = 0;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        const std::string_view name = expanded[i].first;
        if (auto error = checkName(name, true, scopes))
            return error;
        const QName q = split(name);
        if (!q.prefix.empty())
            expanded[prefixed++] = {*scopes.lookup(q.prefix), q.local};
    }
    expanded.resize(prefixed);
    if (expanded.size() < 2)
        return std::nullopt;
    std::sort(expanded.begin(), expanded.end());
    const auto repeated = std::adjacent_find(expanded.begin(), expanded.end());
    if (repeated != expanded.end()) {
        return "el elemento " + quoted(element.name()) + " tiene dos atributos " +
               quoted(repeated->second) + " del mismo espacio de nombres";
    }
    return std::nullopt;
}

}  // namespace

NamespaceWalk::NamespaceWalk(pugi::xml_node root) : scopes_(std::make_unique<Scopes>())
{
    bindAncestors(root, *scopes_);
}

NamespaceWalk::~NamespaceWalk() = default;

std::optional<std::string> NamespaceWalk::enter(pugi::xml_node node)
{
    if (node.type() == pugi::node_element) {
        scopes_->open();
        return checkElement(node, *scopes_, expanded_);
    }
    const std::string_view name = node.name();
    if (node.type() == pugi::node_pi && name.find(':') != std::string_view::npos)
        return "el nombre " + quoted(name) + " de una instrucción de proceso tiene «:»";
    return std::nullopt;
}

void NamespaceWalk::leave(pugi::xml_node element)
{
    if (element.type() == pugi::node_element)
        scopes_->close();
}

std::optional<std::string> namespaceError(pugi::xml_node root)
{
    NamespaceWalk walk(root);
    pugi::xml_node node = root;
    for (;;) {
        if (std::optional<std::string> error = walk.enter(node))
            return error;
        if ((node.type() == pugi::node_element || node == root) && node.first_child()) {
            node = node.first_child();
            continue;
        }
        for (;;) {
            walk.leave(node);
            if (node == root)
                return std::nullopt;
            if (node.next_sibling()) {
                node = node.next_sibling();
                break;
            }
            node = node.parent();
        }
    }
}

}  // namespace linderia::xml::detail
