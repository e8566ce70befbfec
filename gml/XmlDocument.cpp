#include "gml/XmlDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gml/DocumentMemory.h"
#include "gml/HandleTable.h"
#include "gml/LoadChecks.h"
#include "gml/MovedNamespaces.h"
#include "gml/NamespaceCheck.h"
#include "gml/NodeMarks.h"
#include "gml/TreeReading.h"
#include "io/AtomicFile.h"
#include "io/FileError.h"
#include "parcel/Errors.h"
#include "sys/Files.h"
#include "sys/Memory.h"

namespace linderia::xml {

namespace detail {

// A text parsed in place, which the parsed tree's strings point into: a string handed over, or
// a file read into memory that was never cleared, since the read fills every byte of it.
struct Bytes {
    TextBuffer read;  // `size` bytes when read from a file
    std::string given;
    std::size_t size = 0;

    char* data() { return read.data() ? read.data() : given.data(); }
    std::string_view view() const { return {read.data() ? read.data() : given.data(), size}; }
};

// The top-level nodes of one loaded document, in the tree that holds them. A tree holds one
// such set for every document loaded into it or moved into it (Document::shareMemory); the sets
// stand one after the other among the children of pugixml's document node.
struct Contents {
    std::vector<pugi::xml_node> topLevel;  // a node moved under an element leaves the list
    std::shared_ptr<const Bytes> text;     // the text the document was loaded from
    bool textShowsNames = false;           // every element's name stands in `text` after a '<'
    bool gainedElements = false;           // elements were appended or moved in after the load
};

// One pugixml document, the documents whose nodes it holds and the handle data made for its
// nodes. The table gives every node at most one live NodeData, so that all handles to a node
// share one kept child list.
struct Tree : std::enable_shared_from_this<Tree> {
    // The buffer parsed in place, which pugixml's strings point into.
    std::shared_ptr<Bytes> parsed;
    pugi::xml_document doc;
    std::vector<std::unique_ptr<Contents>> contents;  // also of documents cleared since
    std::size_t textBytes = 0;  // the size of the texts loaded or moved into the tree
    HandleTable handles;
    NodeMarks asked;  // nodes whose children a search walked without building their list

    // The set of top-level nodes that holds `node`, null for a node outside all of them.
    Contents* contentsOf(pugi::xml_node node)
    {
        while (node.parent() && node.parent().type() != pugi::node_document)
            node = node.parent();
        for (const std::unique_ptr<Contents>& held : contents) {
            if (std::find(held->topLevel.begin(), held->topLevel.end(), node) !=
                held->topLevel.end())
                return held.get();
        }
        return nullptr;
    }
};

struct NodeData {
    NodeData(std::shared_ptr<Tree> owner, pugi::xml_node where)
        : tree(std::move(owner)), node(where)
    {
    }
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;

    // The handle of `where` in `owner`: the same data as every other live handle of that node.
    static Node handleFor(const std::shared_ptr<Tree>& owner, pugi::xml_node where)
    {
        std::weak_ptr<NodeData>& slot = owner->handles.slot(where.internal_object());
        std::shared_ptr<NodeData> data = slot.lock();
        if (!data) {
            data = std::make_shared<NodeData>(owner, where);
            slot = data;
        }
        return Node(std::move(data));
    }

    // The data behind a handle; throws PlatformError when the handle refers to no node.
    static NodeData& of(const Node& handle)
    {
        if (!handle.data_)
            throw PlatformError(platform::kNoNode);
        return *handle.data_;
    }

    // Handles to the current children of `parent`, in document order.
    static std::shared_ptr<std::vector<Node>> listChildren(const std::shared_ptr<Tree>& owner,
                                                           pugi::xml_node parent)
    {
        auto nodes = std::make_shared<std::vector<Node>>();
        for (pugi::xml_node child : parent.children())
            nodes->push_back(handleFor(owner, child));
        return nodes;
    }

    // The child list of `owner`, its handles made when first counted or indexed.
    static NodeList unlistedChildrenOf(std::shared_ptr<NodeData> owner)
    {
        NodeList list;
        list.owner_ = std::move(owner);
        return list;
    }

    static NodeList viewOf(std::shared_ptr<std::vector<Node>> nodes)
    {
        NodeList list;
        list.nodes_ = std::move(nodes);
        return list;
    }

    std::shared_ptr<Tree> tree;
    pugi::xml_node node;
    std::shared_ptr<std::vector<Node>> children;  // built on first request, then kept
};

struct DocumentData {
    std::shared_ptr<Tree> tree;                   // null while nothing is loaded
    Contents* contents = nullptr;                 // the document's own, held by `tree`
    std::shared_ptr<std::vector<Node>> topLevel;  // built on first request after each load
};

}  // namespace detail

namespace {

using detail::Bytes;
using detail::NodeData;
using detail::Tree;

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A node's name as the searches compare it: an element's qualified name, or the name of the
// node's kind, which no element name can equal.
const char* nameOf(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_element:
        return node.name();
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return "#processing-instruction";
    }
}

pugi::xml_node nodeAt(void* internal)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(internal));
}

bool hasKeptList(const std::shared_ptr<Tree>& tree, pugi::xml_node node)
{
    const NodeData* data = tree->handles.peek(node.internal_object());
    return data && data->children;
}

// Called before `parent` loses a child, or gains one that a kept list would not show. A list that a
// search asked for but did not build would have been built then, with the children `parent` has
// now, and kept as long as the lists that hold its node: so the lists asked for on the way up from
// `parent` are built now, from the nearest node whose handle is held down to `parent`. Nothing is
// built when `parent`'s list was never asked for.
void keepAskedLists(const std::shared_ptr<Tree>& tree, pugi::xml_node parent)
{
    if (tree->asked.empty() || parent.type() == pugi::node_document)
        return;
    const bool asked = tree->asked.contains(parent.internal_object());
    if (!asked && !hasKeptList(tree, parent))
        return;
    std::vector<pugi::xml_node> path{parent};
    for (pugi::xml_node up = parent.parent();
         up && up.type() != pugi::node_document && tree->asked.contains(up.internal_object()) &&
         !hasKeptList(tree, up);
         up = up.parent())
        path.push_back(up);
    if (path.size() == 1 && !asked)
        return;  // the parent's own list was built, and nothing above it was asked for
    std::vector<Node> holders;  // keeps each level alive until the level above holds it
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        holders.push_back(NodeData::handleFor(tree, *at));
        NodeData& data = NodeData::of(holders.back());
        if (!data.children && tree->asked.contains(at->internal_object()))
            data.children = NodeData::listChildren(tree, *at);
    }
}

[[noreturn]] void failNoSingleText(const std::string& name)
{
    throw PlatformError(platform::noSingleText(name));
}

// The only child of `element` when it is text or CDATA; an empty node when there is no child.
// Throws PlatformError for any other content.
pugi::xml_node singleTextChild(pugi::xml_node element)
{
    const pugi::xml_node child = element.first_child();
    if (!child)
        return child;
    const bool isText = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
    if (!isText || child.next_sibling())
        failNoSingleText(element.name());
    return child;
}

bool isSelfOrAncestor(pugi::xml_node candidate, pugi::xml_node node)
{
    for (; node; node = node.parent()) {
        if (node == candidate)
            return true;
    }
    return false;
}

// Hands the live handle data of every node under `original` in `source` over to the node at
// the same place under `copy` in `target`. The copy has the same shape as the original, so
// one walk over both finds the pairs in linear time.
void handOverHandles(const std::shared_ptr<Tree>& source, pugi::xml_node original,
                     const std::shared_ptr<Tree>& target, pugi::xml_node copy)
{
    pugi::xml_node from = original;
    pugi::xml_node to = copy;
    for (;;) {
        if (const std::shared_ptr<NodeData> data = source->handles.find(from.internal_object())) {
            // The source's entry expires with the node's removal; the address may be reused.
            source->handles.slot(from.internal_object()).reset();
            data->tree = target;
            data->node = to;
            target->handles.slot(to.internal_object()) = data;
        }
        if (!source->asked.empty() && source->asked.contains(from.internal_object())) {
            source->asked.erase(from.internal_object());
            target->asked.insert(to.internal_object());
        }
        if (from.first_child()) {
            from = from.first_child();
            to = to.first_child();
            continue;
        }
        while (from != original && !from.next_sibling()) {
            from = from.parent();
            to = to.parent();
        }
        if (from == original)
            return;
        from = from.next_sibling();
        to = to.next_sibling();
    }
}

// pugixml cannot move a node between documents: the subtree is copied, its handles follow the
// copy, and the original is removed. An empty node when the parent cannot take the node.
pugi::xml_node moveAcross(NodeData& parent, NodeData& moved)
{
    const std::shared_ptr<Tree> source = moved.tree;  // kept alive while its handles leave it
    const pugi::xml_node original = moved.node;
    const pugi::xml_node copy = parent.node.append_copy(original);
    if (!copy)
        return copy;
    handOverHandles(source, original, parent.tree, copy);
    original.parent().remove_child(original);
    return copy;
}

// Moves a document's top-level nodes, with their handles, to the end of `target`'s document
// node, as a set of their own. The copies are all made before anything changes hands.
void moveContents(detail::DocumentData& document, const std::shared_ptr<Tree>& target)
{
    const std::shared_ptr<Tree> source = document.tree;  // kept alive while its handles leave it
    detail::Contents& from = *document.contents;
    auto moved = std::make_unique<detail::Contents>();
    moved->topLevel.reserve(from.topLevel.size());
    for (pugi::xml_node node : from.topLevel) {
        const pugi::xml_node copy = target->doc.append_copy(node);
        if (!copy) {
            for (pugi::xml_node made : moved->topLevel)
                target->doc.remove_child(made);
            throw std::bad_alloc();
        }
        moved->topLevel.push_back(copy);
    }
    target->contents.reserve(target->contents.size() + 1);
    for (std::size_t i = 0; i < from.topLevel.size(); ++i) {
        handOverHandles(source, from.topLevel[i], target, moved->topLevel[i]);
        source->doc.remove_child(from.topLevel[i]);
    }
    from.topLevel.clear();
    moved->text = from.text;
    moved->textShowsNames = from.textShowsNames;
    moved->gainedElements = from.gainedElements;
    target->textBytes += from.text ? from.text->size : 0;
    document.contents = moved.get();
    target->contents.push_back(std::move(moved));
    document.tree = target;
}

bool namesUtf8(std::string_view encoding)
{
    return encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8" || encoding == "utf8";
}

// pugixml converts other encodings to UTF-8 when reading and saves UTF-8; a kept declaration
// naming the original encoding, or one pugixml does not know and read as UTF-8, would make the
// saved file read wrongly.
void declareUtf8(pugi::xml_document& doc, pugi::xml_encoding readAs)
{
    for (pugi::xml_node child : doc.children()) {
        if (child.type() != pugi::node_declaration)
            continue;
        pugi::xml_attribute encoding = child.attribute("encoding");
        if (encoding && (readAs != pugi::encoding_utf8 || !namesUtf8(encoding.value())))
            encoding.set_value("UTF-8");
    }
}

Bytes bytesOf(std::string text)
{
    Bytes bytes;
    bytes.size = text.size();
    bytes.given = std::move(text);
    return bytes;
}

// The text a load parses as it was given, for the place of a fault: the parse changes its bytes
// in place. Read again only when a parse fails; nullopt when it can no longer be had.
using OriginalText = std::function<std::optional<std::string>()>;

// " (línea 12, columna 5)" for the place of pugixml's refusal, empty when it has none to give.
std::string placeText(const XmlFault& fault, pugi::xml_encoding readAs,
                      const OriginalText& original)
{
    if (fault.status == pugi::status_ok || fault.status == pugi::status_no_document_element ||
        !original)
        return {};
    const std::optional<std::string> text = original();
    if (!text)
        return {};
    const std::optional<TextPlace> place = placeInText(*text, fault.offset, readAs);
    if (!place)
        return {};
    return " (línea " + std::to_string(place->line) + ", columna " + std::to_string(place->column) +
           ")";
}

// Parses `bytes` in place into a tree of their own; `subject` opens the error message ("El
// archivo «x»", "El texto"), and `original` gives the text again for the place of a fault. The
// tree's first contents are the document's.
std::shared_ptr<Tree> parse(Bytes bytes, const std::string& subject, const OriginalText& original,
                            bool checkNamespaces = false)
{
    auto tree = std::make_shared<Tree>();
    tree->parsed = std::make_shared<Bytes>(std::move(bytes));
    Bytes& text = *tree->parsed;
    pugi::xml_encoding readAs = pugi::encoding_auto;
    if (const std::optional<XmlFault> fault =
            parseXml(tree->doc, text.data(), text.size, &readAs, checkNamespaces)) {
        if (fault->tooDeep)
            throw PlatformError(subject + " tiene demasiados niveles de anidamiento (más de " +
                                std::to_string(kMaxNesting) + ")");
        throw PlatformError(subject + " no es un XML válido: " + fault->reason +
                            placeText(*fault, readAs, original));
    }
    declareUtf8(tree->doc, readAs);
    auto contents = std::make_unique<detail::Contents>();
    for (pugi::xml_node child : tree->doc.children())
        contents->topLevel.push_back(child);
    contents->text = tree->parsed;
    // Other encodings are read from a converted copy, in which names may not be bytes as ASCII.
    contents->textShowsNames = readAs == pugi::encoding_utf8 || readAs == pugi::encoding_latin1;
    tree->textBytes = text.size;
    tree->contents.push_back(std::move(contents));
    return tree;
}

// Opens a file to be read whole and gives its size; throws PlatformError naming the file when it
// is a folder, cannot be opened or is larger than the loader takes.
std::size_t openWhole(const std::string& path, std::ifstream& in)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(sys::pathOf(path), ignored))
        throw PlatformError("No se puede leer el archivo «" + path + "»: es una carpeta");
    in.open(sys::pathOf(path), std::ios::binary | std::ios::ate);
    if (!in)
        throw PlatformError("No se puede abrir el archivo «" + path +
                            "»: " + fileErrorReason(errno) + ".");
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw PlatformError("No se puede leer el archivo «" + path + "»: no tiene tamaño conocido");
    checkFileSize(path, static_cast<std::uintmax_t>(size));
    in.seekg(0);
    return static_cast<std::size_t>(size);
}

void readWhole(const std::string& path, std::ifstream& in, char* data, std::size_t size)
{
    in.read(data, static_cast<std::streamsize>(size));
    if (!in)
        throw PlatformError("No se puede leer el archivo «" + path +
                            "»: " + fileErrorReason(errno) + ".");
}

// The whole content of a file; the parser then reports errors against our own buffer.
Bytes readWholeFile(const std::string& path)
{
    std::ifstream in;
    Bytes content;
    content.size = openWhole(path, in);
    content.read = TextBuffer(content.size);
    readWhole(path, in, content.data(), content.size);
    return content;
}

// The file's text read again, for the place of a fault in it.
OriginalText fileText(const std::string& path)
{
    return [path]() -> std::optional<std::string> {
        try {
            return readFileForLoading(path);
        } catch (const PlatformError&) {
            return std::nullopt;
        }
    };
}

// A parsed tree handed over read-only; it shares the tree's ownership, so the buffer its strings
// point into stays alive.
ReadOnlyTree readOnly(const std::shared_ptr<Tree>& tree)
{
    return ReadOnlyTree(tree, &tree->doc);
}

bool hasDeclaration(const std::vector<pugi::xml_node>& topLevel)
{
    return std::any_of(topLevel.begin(), topLevel.end(),
                       [](pugi::xml_node node) { return node.type() == pugi::node_declaration; });
}

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// Streams the document into the file being saved, so a large document is not held twice.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(AtomicFile& file) : file_(file) {}
    void write(const void* data, std::size_t size) override
    {
        file_.write(std::string_view(static_cast<const char*>(data), size));
    }

private:
    AtomicFile& file_;
};

// Writes a document's top-level nodes with two-space indentation and an UTF-8 declaration (the
// loaded one kept), as pugixml writes a whole document.
void writeDocument(const std::vector<pugi::xml_node>& topLevel, pugi::xml_writer& writer)
{
    if (!hasDeclaration(topLevel))
        writer.write(kDeclaration, std::char_traits<char>::length(kDeclaration));
    for (pugi::xml_node node : topLevel)
        node.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
}

}  // namespace

NodeList NodeList::of(std::vector<Node> nodes)
{
    return NodeData::viewOf(std::make_shared<std::vector<Node>>(std::move(nodes)));
}

const std::vector<Node>* NodeList::built() const
{
    if (owner_) {
        if (!owner_->children)
            owner_->children = NodeData::listChildren(owner_->tree, owner_->node);
        nodes_ = owner_->children;
        owner_.reset();
    }
    return nodes_.get();
}

std::size_t NodeList::count() const
{
    const std::vector<Node>* nodes = built();
    return nodes ? nodes->size() : 0;
}

Node NodeList::item(std::size_t i) const
{
    if (i >= count())
        throw PlatformError(platform::indexOutOfRange(i));
    return (*built())[i];
}

std::string Node::name() const
{
    return nameOf(NodeData::of(*this).node);
}

bool Node::isElement() const
{
    return NodeData::of(*this).node.type() == pugi::node_element;
}

std::string Node::localName() const
{
    const std::string qualified = name();
    const std::size_t colon = qualified.find(':');
    return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

std::string Node::namespaceUri() const
{
    const pugi::xml_node node = NodeData::of(*this).node;
    if (node.type() != pugi::node_element)
        return {};
    const std::string_view qualified = node.name();
    const std::size_t colon = qualified.find(':');
    const std::string_view prefix =
        colon == std::string_view::npos ? std::string_view{} : qualified.substr(0, colon);
    return detail::namespaceInScope(node, prefix).value_or(std::string());
}

bool Node::hasChildNodes() const
{
    return !NodeData::of(*this).node.first_child().empty();
}

NodeList Node::childNodes() const
{
    NodeData& data = NodeData::of(*this);
    if (data.children)
        return NodeData::viewOf(data.children);
    // Asked for now: should the children change before the handles are made, the list is built
    // with the children the node has now (keepAskedLists).
    data.tree->asked.insert(data.node.internal_object());
    return NodeData::unlistedChildrenOf(data_);
}

std::optional<std::string> Node::readValue() const
{
    const std::optional<std::string_view> text = viewValue();
    if (!text)
        return std::nullopt;
    return std::string(*text);
}

std::optional<std::string_view> Node::viewValue() const
{
    const pugi::xml_node text = singleTextChild(NodeData::of(*this).node);
    if (!text || *text.value() == '\0')
        return std::nullopt;
    return std::string_view(text.value());
}

void Node::writeValue(const std::string& text)
{
    pugi::xml_node element = NodeData::of(*this).node;
    if (element.type() != pugi::node_element)
        failNoSingleText(name());
    pugi::xml_node target = singleTextChild(element);
    if (!target) {
        // A list asked for keeps the children the element had: none, not the new text.
        keepAskedLists(NodeData::of(*this).tree, element);
        target = element.append_child(pugi::node_pcdata);
    }
    if (!target.set_value(text.c_str(), text.size()))
        throw std::bad_alloc();
}

std::optional<std::string> Node::readAttribute(const std::string& qualifiedName) const
{
    const pugi::xml_attribute attribute = NodeData::of(*this).node.attribute(qualifiedName.c_str());
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

void Node::writeAttribute(const std::string& qualifiedName, const std::string& value)
{
    pugi::xml_node element = NodeData::of(*this).node;
    if (element.type() != pugi::node_element)
        throw PlatformError(platform::cannotHoldAttributes(name()));
    pugi::xml_attribute attribute = element.attribute(qualifiedName.c_str());
    if (!attribute)
        attribute = element.append_attribute(qualifiedName.c_str());
    if (!attribute.set_value(value.c_str(), value.size()))
        throw std::bad_alloc();
}

void Node::appendChild(const Node& child)
{
    NodeData& parent = NodeData::of(*this);
    NodeData& moved = NodeData::of(child);
    const bool sameTree = moved.tree == parent.tree;
    if (sameTree && isSelfOrAncestor(moved.node, parent.node))
        throw PlatformError(platform::cannotMoveIntoItself(child.name()));

    // The namespaces in scope must be read at the old place, before the node leaves it.
    const bool keepsBindings = (sameTree && moved.node.parent() == parent.node) ||
                               detail::bindingsCarryOver(moved.node.parent(), parent.node);
    const std::vector<detail::NamespaceBinding> inherited =
        keepsBindings ? std::vector<detail::NamespaceBinding>{}
                      : detail::inheritedNamespaces(moved.node);

    keepAskedLists(moved.tree, moved.node.parent());
    const pugi::xml_node original = moved.node;
    detail::Contents* leaving = original.parent().type() == pugi::node_document
                                    ? moved.tree->contentsOf(original)
                                    : nullptr;
    const pugi::xml_node landed =
        sameTree ? parent.node.append_move(original) : moveAcross(parent, moved);
    if (!landed)
        throw PlatformError(platform::cannotAppend(child.name(), name()));
    if (leaving)
        std::erase(leaving->topLevel, original);
    if (detail::Contents* gaining = parent.tree->contentsOf(landed))
        gaining->gainedElements = true;
    detail::redeclareNamespaces(landed, inherited);
    if (parent.children)
        parent.children->push_back(child);
}

Node Node::appendElement(const std::string& qualifiedName)
{
    NodeData& parent = NodeData::of(*this);
    if (parent.node.type() != pugi::node_element)
        throw PlatformError("El nodo «" + name() + "» no admite elementos.");
    const pugi::xml_node added = parent.node.append_child(qualifiedName.c_str());
    if (!added)
        throw std::bad_alloc();
    if (detail::Contents* gaining = parent.tree->contentsOf(added))
        gaining->gainedElements = true;
    Node handle = NodeData::handleFor(parent.tree, added);
    if (parent.children)
        parent.children->push_back(handle);
    return handle;
}

bool SearchNode::nameIs(std::string_view qualifiedName) const
{
    // Most names differ within their first few characters: the walk stops there instead of
    // measuring the whole name first. A name holds no NUL, so one in `qualifiedName` differs.
    const char* name = nameOf(nodeAt(node_));
    for (const char c : qualifiedName) {
        if (*name != c || c == '\0')
            return false;
        ++name;
    }
    return *name == '\0';
}

bool SearchNode::hasChildNodes() const
{
    return !nodeAt(node_).first_child().empty();
}

Node SearchNode::handle() const
{
    if (kept_)
        return *kept_;
    return NodeData::handleFor(tree_->shared_from_this(), nodeAt(node_));
}

SearchList::SearchList(const NodeList& list)
{
    const NodeData* owner = list.owner_.get();
    if (!owner || owner->children) {
        kept_ = list.built();
        return;
    }
    tree_ = owner->tree.get();
    child_ = owner->node.first_child().internal_object();
}

SearchList::SearchList(const SearchNode& node)
{
    NodeData* data = node.kept_ ? &NodeData::of(*node.kept_) : node.tree_->handles.peek(node.node_);
    if (data && data->children) {
        kept_ = data->children.get();
        return;
    }
    tree_ = data ? data->tree.get() : node.tree_;
    tree_->asked.insert(node.node_);
    child_ = nodeAt(node.node_).first_child().internal_object();
}

bool SearchList::next(SearchNode& node)
{
    if (kept_) {
        if (index_ >= kept_->size())
            return false;
        const Node& handle = (*kept_)[index_++];
        const NodeData& data = NodeData::of(handle);
        node.kept_ = &handle;
        node.tree_ = data.tree.get();
        node.node_ = data.node.internal_object();
        return true;
    }
    if (!child_)
        return false;
    node.kept_ = nullptr;
    node.tree_ = tree_;
    node.node_ = child_;
    child_ = nodeAt(child_).next_sibling().internal_object();
    return true;
}

Document::Document() : data_(std::make_shared<detail::DocumentData>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::loadFile(const std::string& path, Namespaces namespaces)
{
    clear();
    data_->tree = parse(readWholeFile(path), "El archivo «" + path + "»", fileText(path),
                        namespaces == Namespaces::Checked);
    data_->contents = data_->tree->contents.front().get();
}

void Document::loadString(std::string_view text)
{
    clear();
    data_->tree = parse(bytesOf(std::string(text)), "El texto",
                        [text] { return std::optional<std::string>(text); });
    data_->contents = data_->tree->contents.front().get();
}

void Document::clear()
{
    if (!data_)
        data_ = std::make_shared<detail::DocumentData>();
    data_->topLevel.reset();
    data_->contents = nullptr;
    data_->tree.reset();
}

bool Document::isActive() const
{
    return data_ && data_->tree;
}

void Document::shareMemory(Document& other)
{
    if (!isActive() || !other.isActive())
        throw PlatformError(platform::kNoDocument);
    if (data_->tree == other.data_->tree)
        return;
    const bool moveThis = data_->tree->textBytes <= other.data_->tree->textBytes;
    detail::DocumentData& smaller = moveThis ? *data_ : *other.data_;
    const std::shared_ptr<Tree> target = moveThis ? other.data_->tree : data_->tree;
    moveContents(smaller, target);
}

std::optional<std::string> Document::namespaceError() const
{
    if (!isActive())
        throw PlatformError(platform::kNoDocument);
    for (pugi::xml_node node : data_->contents->topLevel) {
        if (std::optional<std::string> error = detail::namespaceError(node))
            return error;
    }
    return std::nullopt;
}

bool Document::mightHoldElement(std::string_view qualifiedName) const
{
    if (!isActive())
        throw PlatformError(platform::kNoDocument);
    const detail::Contents& contents = *data_->contents;
    if (!contents.textShowsNames || contents.gainedElements || qualifiedName.empty())
        return true;
    // Parsing in place ends names with a zero byte but leaves them where they were written.
    const std::string_view text = contents.text->view();
    const char* const end = text.data() + text.size();
    for (const char* from = text.data();;) {
        const char* found = sys::findBytes(from, static_cast<std::size_t>(end - from),
                                           qualifiedName.data(), qualifiedName.size());
        if (!found)
            return false;
        if (found != text.data() && found[-1] == '<')
            return true;
        from = found + 1;
    }
}

NodeList Document::topLevel() const
{
    if (!isActive())
        throw PlatformError(platform::kNoDocument);
    if (!data_->topLevel) {
        auto nodes = std::make_shared<std::vector<Node>>();
        for (pugi::xml_node node : data_->contents->topLevel)
            nodes->push_back(NodeData::handleFor(data_->tree, node));
        data_->topLevel = std::move(nodes);
    }
    return NodeData::viewOf(data_->topLevel);
}

void Document::saveFile(const std::string& path) const
{
    if (!isActive())
        throw PlatformError(platform::kNoDocument);
    AtomicFile file(path);
    FileWriter writer(file);
    writeDocument(data_->contents->topLevel, writer);
    file.commit();
}

std::string Document::saveString() const
{
    if (!isActive())
        throw PlatformError(platform::kNoDocument);
    StringWriter writer;
    writeDocument(data_->contents->topLevel, writer);
    return std::move(writer.text);
}

std::string toText(const std::optional<std::string>& value)
{
    if (!value)
        throw PlatformError(platform::kNoText);
    return *value;
}

std::string readFileForLoading(const std::string& path)
{
    std::ifstream in;
    std::string content(openWhole(path, in), '\0');
    readWhole(path, in, content.data(), content.size());
    return content;
}

ReadOnlyTree parseReadOnly(std::string bytes, const std::string& subject)
{
    return readOnly(parse(bytesOf(std::move(bytes)), subject, {}));
}

ReadOnlyTree readReadOnly(const std::string& path, const std::string& subject)
{
    return readOnly(parse(bytesOf(readFileForLoading(path)), subject, fileText(path)));
}

ReadOnlyTree parseFileReadOnly(const std::string& path, const std::string& subject,
                               const std::function<void(std::string_view)>& beforeParse)
{
    Bytes bytes = readWholeFile(path);
    beforeParse(bytes.view());
    const std::shared_ptr<Tree> tree = parse(std::move(bytes), subject, fileText(path));
    return ReadOnlyTree(tree, &tree->doc);
}

std::vector<pugi::xml_node> topLevelNodes(const Document& document)
{
    const NodeList top = document.topLevel();
    std::vector<pugi::xml_node> nodes;
    nodes.reserve(top.count());
    for (std::size_t i = 0; i < top.count(); ++i)
        nodes.push_back(NodeData::of(top.item(i)).node);
    return nodes;
}

}  // namespace linderia::xml
