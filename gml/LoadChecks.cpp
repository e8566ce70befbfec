#include "gml/LoadChecks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <string_view>
#include <vector>

#include "gml/NamespaceCheck.h"
#include "gml/detail/SharedWalk.h"
#include "io/TextEncoding.h"
#include "parallel/WorkSplit.h"
#include "parcel/Errors.h"

namespace linderia::xml {

namespace {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the UTF-8 character at `i` into `c` and moves `i` past it; false for a sequence that is
// not well-formed (cut short, overlong, a lead or continuation byte out of place).
bool decodeNext(std::string_view text, std::size_t& i, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0 || i + length > text.size())
        return false;
    c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | static_cast<char32_t>(next & 0x3F);
    }
    i += length;
    // Overlong forms decode below the least value their length can carry.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= kLeast[length];
}

// Printable ASCII, tab, line feed and carriage return: the bytes that make up nearly all of a
// parcel file, each a whole character that XML allows.
constexpr bool isPlainXmlByte(unsigned char c)
{
    return c >= 0x20 ? c < 0x80 : c == 0x9 || c == 0xA || c == 0xD;
}

// True when each of the eight bytes of `word` is printable ASCII (0x20 to 0x7F). No byte has
// its high bit set, and taking 0x20 from every byte sets the high bit of the lowest byte below
// 0x20: a borrow can only set more high bits above one already set.
constexpr bool allPrintableAscii(std::uint64_t word)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr std::uint64_t kSpaces = 0x2020202020202020ULL;
    return ((word | (word - kSpaces)) & kHighBits) == 0;
}

// True when `text` is well-formed UTF-8 and every character it holds is one XML allows. The plain
// bytes are passed over without decoding, eight at a time where they can be, since the tree
// check meets every text of the file.
bool isXmlText(std::string_view text)
{
    std::size_t i = 0;
    char32_t c = 0;
    while (i < text.size()) {
        if (text.size() - i >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, sizeof word);
            if (allPrintableAscii(word)) {
                i += sizeof word;
                continue;
            }
        }
        if (isPlainXmlByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (!decodeNext(text, i, c) || !isXmlChar(c))
            return false;
    }
    return true;
}

constexpr bool isNameStartChar(char32_t c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

constexpr bool isAsciiNameChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
           c == '_' || c == '-' || c == '.';
}

// For each byte: kInName when an ASCII name character, with kStartsName too when a name may
// start with it.
constexpr unsigned char kInName = 1;
constexpr unsigned char kStartsName = 2;
constexpr std::array<unsigned char, 256> kAsciiName = [] {
    std::array<unsigned char, 256> kinds{};
    for (unsigned c = 0; c < 0x80; ++c) {
        if (isAsciiNameChar(static_cast<unsigned char>(c)))
            kinds[c] = kInName;
        if (isNameStartChar(c))
            kinds[c] |= kStartsName;
    }
    return kinds;
}();

// The length of `name` when it is an XML name made of ASCII characters alone, as nearly all the
// names of a parcel file are; 0 when it is empty or holds any other byte.
std::size_t asciiXmlNameLength(const char* name)
{
    if (!(kAsciiName[static_cast<unsigned char>(name[0])] & kStartsName))
        return 0;
    std::size_t i = 1;
    while (kAsciiName[static_cast<unsigned char>(name[i])] & kInName)
        ++i;
    return name[i] == '\0' ? i : 0;
}

// True when `name` is an XML name. pugixml checks only the ASCII characters of a name and takes
// every other byte as a name character.
bool isXmlName(std::string_view name)
{
    std::size_t i = 0;
    char32_t c = 0;
    for (bool first = true; i < name.size(); first = false) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (!first && isAsciiNameChar(byte)) {
            ++i;
            continue;
        }
        if (!decodeNext(name, i, c) || !(first ? isNameStartChar(c) : isNameChar(c)))
            return false;
    }
    return !name.empty();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [A-Za-z] ([A-Za-z0-9._] | '-')*
bool isEncodingName(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return !name.empty() && letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](char c) {
               return letter(c) || isDigit(c) || c == '.' || c == '_' || c == '-';
           });
}

// The first fault the tree check meets: thrown from deep in the walk, caught at its top.
struct Refused {
    std::string reason;
    pugi::xml_node where;
};

class TreeCheck {
public:
    void visit(pugi::xml_node node)
    {
        current_ = node;
        switch (node.type()) {
        case pugi::node_element:
            checkElement(node);
            break;
        case pugi::node_declaration:
            checkDeclaration(node);
            break;
        case pugi::node_pi:
            checkName(node.name(), node.parent());
            checkText(node.value(), node.parent());
            break;
        default:
            checkText(node.value(), node.parent());
            break;
        }
    }

private:
    [[noreturn]] void invalid(const std::string& reason) const { throw Refused{reason, current_}; }

    // `where` names the element for the message when its own name can be shown.
    void checkText(std::string_view text, pugi::xml_node where) const
    {
        if (isXmlText(text))
            return;
        std::string reason = "contiene caracteres que XML no admite";
        if (where.type() == pugi::node_element && isXmlText(where.name()))
            reason += std::string(" en el elemento «") + where.name() + "»";
        invalid(reason);
    }

    // version="1.x", then optionally encoding and standalone, nothing else; and first of all.
    void checkDeclaration(pugi::xml_node declaration) const
    {
        if (declaration.previous_sibling())
            invalid("la declaración XML solo puede ir al principio del documento");
        const pugi::xml_attribute version = declaration.first_attribute();
        const std::string_view number = version.value();
        // pugixml takes "<?xMl " for a declaration too.
        bool valid = std::string_view(declaration.name()) == "xml" &&
                     std::string_view(version.name()) == "version" && number.size() > 2 &&
                     number.starts_with("1.") &&
                     std::all_of(number.begin() + 2, number.end(), isDigit);
        for (pugi::xml_attribute a = version.next_attribute(); valid && a; a = a.next_attribute()) {
            const std::string_view name = a.name();
            const std::string_view value = a.value();
            if (name == "encoding" && a.previous_attribute() == version)
                valid = isEncodingName(value);
            else if (name == "standalone")
                valid = !a.next_attribute() && (value == "yes" || value == "no");
            else
                valid = false;
        }
        if (!valid)
            invalid("la declaración XML no es válida");
    }

    // Gives the name back, measured.
    std::string_view checkName(const char* given, pugi::xml_node where) const
    {
        // An ASCII name is text that XML allows, too.
        if (const std::size_t length = asciiXmlNameLength(given))
            return {given, length};
        const std::string_view name = given;
        checkText(name, where);
        if (!isXmlName(name))
            invalid("«" + std::string(name) + "» no es un nombre XML");
        return name;
    }

    void checkElement(pugi::xml_node element)
    {
        checkName(element.name(), {});
        names_.clear();
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = checkName(attribute.name(), element);
            checkText(attribute.value(), element);
            names_.push_back(name);
        }
        // Sorted, so that an element with many attributes costs n log n, not n squared.
        std::sort(names_.begin(), names_.end());
        const auto repeated = std::adjacent_find(names_.begin(), names_.end());
        if (repeated != names_.end()) {
            invalid("el atributo «" + std::string(*repeated) + "» está repetido en el elemento «" +
                    element.name() + "»");
        }
    }

    pugi::xml_node current_;
    std::vector<std::string_view> names_;
};

// Where a node starts in the parsed text; pugixml knows it for nodes with a name or a value.
std::ptrdiff_t offsetOf(pugi::xml_node node)
{
    return node ? node.offset_debug() : -1;
}

// Calls `visit(node, depth)` for every node of the subtrees of `first` and of the siblings after
// it up to `end` (an empty node: up to the last), in document order, and `leave(element)` once an
// element's subtree was visited, without recursion. `depth` counts the elements from the root
// down to the node, the node included when it is one; `parentDepth` is the count of `first`'s
// parent. Stops, returning false, at the first visit that returns false.
template <typename Visit, typename Leave>
bool walkSubtrees(pugi::xml_node first, pugi::xml_node end, std::size_t parentDepth, Visit visit,
                  Leave leave)
{
    const pugi::xml_node top = first.parent();
    std::size_t depth = parentDepth;
    pugi::xml_node node = first;
    while (node && node != end) {
        const bool element = node.type() == pugi::node_element;
        if (element)
            ++depth;
        if (!visit(node, depth))
            return false;
        if (element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        if (element) {
            leave(node);
            --depth;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (node == top)
                return true;
            leave(node);
            --depth;
        }
        node = node.next_sibling();
    }
    return true;
}

// What a part of the walk found: the first fault it meets, the first namespace fault before it,
// and the number of elements it visited.
struct WalkFound {
    std::optional<XmlFault> fault;
    std::optional<XmlFault> namespaceFault;
    std::size_t elements = 0;
};

// The checks of one part of a document's walk, in document order: each node's XML rules, its
// depth, and, when `namespaces` is given, the rules of namespaces until the first they break.
class PartCheck {
public:
    explicit PartCheck(detail::NamespaceWalk* namespaces) : namespaces_(namespaces) {}

    // Checks the subtrees from `first` up to `end` (see walkSubtrees); false once a fault of XML
    // itself was met, which ends the walk.
    bool subtrees(pugi::xml_node first, pugi::xml_node end, std::size_t parentDepth)
    {
        return guarded([&] {
            return walkSubtrees(
                first, end, parentDepth,
                [&](pugi::xml_node node, std::size_t depth) { return visit(node, depth); },
                [&](pugi::xml_node element) { leave(element); });
        });
    }

    // The root element alone, entered before its children and left after them.
    bool enterRoot(pugi::xml_node root)
    {
        return guarded([&] { return visit(root, 1); });
    }
    void leave(pugi::xml_node element)
    {
        if (namespaces_ && !found.namespaceFault)
            namespaces_->leave(element);
    }

    WalkFound found;

private:
    // Runs `walk` unless a fault of XML was met already, keeping the first it meets.
    template <typename Walk>
    bool guarded(Walk walk)
    {
        if (found.fault)
            return false;
        try {
            return walk();
        } catch (const Refused& refused) {
            found.fault = XmlFault{pugi::status_ok, refused.reason, offsetOf(refused.where), false};
            return false;
        }
    }

    bool visit(pugi::xml_node node, std::size_t depth)
    {
        if (depth > kMaxNesting) {
            found.fault = XmlFault{pugi::status_ok, {}, offsetOf(node), true};
            return false;
        }
        check_.visit(node);
        if (node.type() == pugi::node_element)
            ++found.elements;
        if (namespaces_ && !found.namespaceFault) {
            if (std::optional<std::string> error = namespaces_->enter(node))
                found.namespaceFault = XmlFault{pugi::status_ok, *error, offsetOf(node), false};
        }
        return true;
    }

    TreeCheck check_;
    detail::NamespaceWalk* namespaces_;
};

// The middle child of `root`; an empty node when it has fewer than two children.
pugi::xml_node middleChild(pugi::xml_node root)
{
    std::size_t count = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        ++count;
    if (count < 2)
        return {};
    pugi::xml_node middle = root.first_child();
    for (std::size_t i = 0; i < count / 2; ++i)
        middle = middle.next_sibling();
    return middle;
}

std::size_t countRootElements(const pugi::xml_document& doc)
{
    std::size_t count = 0;
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element)
            ++count;
    }
    return count;
}

}  // namespace

const char* parseStatusText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_unrecognized_tag:
        return "hay una etiqueta que no se reconoce";
    case pugi::status_bad_pi:
        return "hay una instrucción de proceso (<?...?>) mal escrita";
    case pugi::status_bad_comment:
        return "hay un comentario mal cerrado";
    case pugi::status_bad_cdata:
        return "hay una sección CDATA mal cerrada";
    case pugi::status_bad_doctype:
        return "la declaración DOCTYPE está mal escrita";
    case pugi::status_bad_pcdata:
        return "hay texto mal escrito";
    case pugi::status_bad_start_element:
        return "una etiqueta de apertura está mal escrita";
    case pugi::status_bad_attribute:
        return "un atributo está mal escrito (¿faltan comillas?)";
    case pugi::status_bad_end_element:
        return "una etiqueta de cierre está mal escrita o falta";
    case pugi::status_end_element_mismatch:
        return "una etiqueta de cierre no corresponde a la que se abrió";
    case pugi::status_no_document_element:
        return "no contiene ningún elemento";
    case pugi::status_out_of_memory:
        return "no hay memoria suficiente para leerlo";
    default:
        return "no se ha podido leer";
    }
}

std::optional<TextPlace> placeInText(std::string_view text, std::ptrdiff_t offset,
                                     pugi::xml_encoding readAs)
{
    const bool latin1 = readAs == pugi::encoding_latin1;
    if (offset < 0 || (!latin1 && readAs != pugi::encoding_utf8))
        return std::nullopt;
    const auto target = static_cast<std::size_t>(offset);
    TextPlace place;
    std::size_t i = 0;
    std::size_t read = 0;  // the bytes pugixml parsed up to text[i]
    if (!latin1 && text.starts_with("\xEF\xBB\xBF"))
        i = read = 3;  // the byte order mark is no character of the first line
    for (; i < text.size() && read < target; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A line ends at a line feed, or at a carriage return that no line feed follows.
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++place.line;
            place.column = 1;
        } else if (c != '\r' && (latin1 || (c & 0xC0) != 0x80)) {
            ++place.column;
        }
        read += latin1 && c >= 0x80 ? 2 : 1;
    }
    if (read < target)
        return std::nullopt;
    return place;
}

void checkFileSize(const std::string& path, std::uintmax_t bytes)
{
    if (bytes <= kMaxDocumentBytes)
        return;
    throw PlatformError("El " + namedFile(path) + " es demasiado grande para leerlo (" +
                        std::to_string(bytes >> 20) + " MB; el máximo es " +
                        std::to_string(kMaxDocumentBytes >> 20) + " MB)");
}

std::optional<XmlFault> parseXml(pugi::xml_document& doc, char* data, std::size_t size,
                                 pugi::xml_encoding* readAs, bool checkNamespaces,
                                 std::size_t* elements)
{
    // The checks cost about twice pugixml's parse: a large text's walk is shared.
    return detail::parseXmlSharingFrom(doc, data, size, readAs, checkNamespaces,
                                       parallel::kSharedWalkFrom, elements);
}

std::optional<XmlFault> detail::parseXmlSharingFrom(pugi::xml_document& doc, char* data,
                                                    std::size_t size, pugi::xml_encoding* readAs,
                                                    bool checkNamespaces, std::size_t sharedFrom,
                                                    std::size_t* elements)
{
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(data, size, kParseOptions, pugi::encoding_auto);
    if (readAs)
        *readAs = result.encoding;
    if (!result) {
        // A text that breaks off (a download or a copy cut short) fails at its last byte,
        // whatever pugixml makes of the half tag or the elements left open there.
        const bool cutShort = result.status != pugi::status_no_document_element &&
                              result.encoding == pugi::encoding_utf8 && size > 0 &&
                              static_cast<std::size_t>(result.offset) + 1 >= size;
        return XmlFault{result.status,
                        cutShort ? "el texto se acaba antes de cerrar sus elementos: parece cortado"
                                 : parseStatusText(result.status),
                        result.offset, false};
    }
    // pugixml accepts several top-level elements, which XML does not.
    if (countRootElements(doc) > 1) {
        pugi::xml_node second = doc.document_element().next_sibling();
        while (second.type() != pugi::node_element)
            second = second.next_sibling();
        return XmlFault{pugi::status_ok, "tiene más de un elemento raíz", offsetOf(second), false};
    }
    // The nodes before the root element, the root and its children up to the middle one, then
    // the nodes after the root, on this thread; the root's children from the middle one on,
    // when the document is large, on another. Their faults are taken in document order, and the
    // first namespace fault counts only when the text breaks no rule of XML itself.
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node middle = size >= sharedFrom ? middleChild(root) : pugi::xml_node();
    std::future<WalkFound> secondHalf;
    if (middle) {
        secondHalf = parallel::runBeside([&] {
            std::optional<detail::NamespaceWalk> namespaces;
            if (checkNamespaces)
                namespaces.emplace(middle);
            PartCheck part(namespaces ? &*namespaces : nullptr);
            part.subtrees(middle, {}, 1);
            return part.found;
        });
    }
    std::optional<detail::NamespaceWalk> namespaces;
    if (checkNamespaces)
        namespaces.emplace(doc);
    PartCheck first(namespaces ? &*namespaces : nullptr);
    if (first.subtrees(doc.first_child(), root, 0) && first.enterRoot(root) &&
        first.subtrees(root.first_child(), middle, 1))
        first.leave(root);
    const WalkFound second = middle ? secondHalf.get() : WalkFound{};
    PartCheck after(namespaces && !first.found.namespaceFault ? &*namespaces : nullptr);
    if (!first.found.fault && !second.fault)
        after.subtrees(root.next_sibling(), {}, 0);
    const WalkFound* const parts[] = {&first.found, &second, &after.found};
    if (elements)
        *elements = first.found.elements + second.elements + after.found.elements;
    for (const WalkFound* part : parts) {
        if (part->fault)
            return part->fault;
    }
    for (const WalkFound* part : parts) {
        if (part->namespaceFault)
            return part->namespaceFault;
    }
    return std::nullopt;
}

}  // namespace linderia::xml
