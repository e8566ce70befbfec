#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linderia::xml {

namespace detail {
struct NodeData;
struct DocumentData;
struct Tree;
}  // namespace detail

class Node;
class SearchList;

// The ordered children of one node (or a document's top-level nodes), 0-based. A node's list
// is built the first time it is asked for and then kept: a node later moved elsewhere stays in
// the lists already built for its former parent, and nodes appended to a node are added at the
// end of its list. Copies share the same list. A node's list is made of handles only once it is
// counted or indexed; a search walks it without them (SearchList).
class NodeList {
public:
    NodeList() = default;

    // A list of the given nodes that belongs to no node: searches run over it as over a child
    // list. Never fails.
    static NodeList of(std::vector<Node> nodes);

    std::size_t count() const;
    Node item(std::size_t i) const;  // i < count()

private:
    friend struct detail::NodeData;
    friend class Document;
    friend class SearchList;

    // The handles, made now when the list is still its owner's children unlisted.
    const std::vector<Node>* built() const;

    mutable std::shared_ptr<const std::vector<Node>> nodes_;
    mutable std::shared_ptr<detail::NodeData> owner_;  // until the handles are made
};

// A handle to one node of a document, or to none (a search that found nothing). The handle keeps
// its node usable while it is held, also after the node's document was reloaded or after the
// node was moved into another document. Two handles to the same node compare equal.
class Node {
public:
    Node() = default;

    bool isNone() const { return !data_; }
    explicit operator bool() const { return !isNone(); }
    bool operator==(const Node& other) const { return data_ == other.data_; }

    // The qualified name as written ("cp:CadastralParcel", "localId"); "#text", "#cdata-section",
    // "#comment" or "#processing-instruction" for the other kinds, never equal to an element name.
    std::string name() const;
    bool isElement() const;

    // The name without its prefix ("CadastralParcel" for "cp:CadastralParcel").
    std::string localName() const;

    // The namespace URI of an element's name, from the declarations in scope where the element
    // stands now; empty for other nodes and for a name whose prefix (or default) is bound nowhere.
    std::string namespaceUri() const;

    // True when the node has any child node now.
    bool hasChildNodes() const;

    // The children in document order, built once (see NodeList).
    NodeList childNodes() const;

    // The text of an element whose only child is one text or CDATA node; nullopt when that text
    // is empty or the element has no child. Throws PlatformError
    // "El elemento «NAME» no contiene un único texto." for any other content.
    std::optional<std::string> readValue() const;

    // The same text without a copy, valid while this handle is held and the text is not written.
    std::optional<std::string_view> viewValue() const;

    // Replaces the element's text (adds a text node to an empty element); fails as readValue.
    void writeValue(const std::string& text);

    // The attribute of exactly that qualified name, nullopt when absent.
    std::optional<std::string> readAttribute(const std::string& qualifiedName) const;

    // Sets the attribute of exactly that qualified name, replacing its value or adding it.
    void writeAttribute(const std::string& qualifiedName, const std::string& value);

    // Moves `child`, with its whole subtree, to the end of this node's children; it leaves its
    // former parent and may come from another document. Declares on it the namespace prefixes
    // its subtree uses that are not bound to the same URI where it lands, so that the saved
    // document stays namespace-well-formed.
    void appendChild(const Node& child);

    // Adds a new empty element named `qualifiedName` as the last child of this element and
    // returns it. Its prefix must be bound where it lands: nothing is declared for it. Throws
    // PlatformError when this node cannot hold elements.
    Node appendElement(const std::string& qualifiedName);

private:
    friend struct detail::NodeData;
    friend class Document;
    friend class SearchNode;
    explicit Node(std::shared_ptr<detail::NodeData> data) : data_(std::move(data)) {}
    std::shared_ptr<detail::NodeData> data_;
};

// A node met by a search that walks lists (NodeSearch.h), seen without a handle: a walk over a
// large file meets every node but hands out few of them. It answers as the node's handle would.
// Valid while the walked list is held and no document changes.
class SearchNode {
public:
    // name() == qualifiedName, without building the name.
    bool nameIs(std::string_view qualifiedName) const;
    bool hasChildNodes() const;

    // The node's handle: equal to every other handle of the node.
    Node handle() const;

private:
    friend class SearchList;
    detail::Tree* tree_ = nullptr;
    void* node_ = nullptr;        // pugixml's node
    const Node* kept_ = nullptr;  // the handle, when the node was met in a kept list
};

// One list walked by a search, in order: a NodeList, or a node's child list. A child list is
// the node's kept list when one was built; otherwise the walk reads the node's children as they
// are and leaves no list behind, but the node counts as asked for its list: should its children
// change later, the list they had is built and kept then, so that every later answer is the one
// a list built now would give.
class SearchList {
public:
    explicit SearchList(const NodeList& list);

    // The child list of `node`.
    explicit SearchList(const SearchNode& node);

    // Moves `node` to the next node of the list; false when the list is exhausted.
    bool next(SearchNode& node);

private:
    const std::vector<Node>* kept_ = nullptr;
    std::size_t index_ = 0;
    detail::Tree* tree_ = nullptr;
    void* child_ = nullptr;  // the next child to visit when the children are read directly
};

// An XML document held in memory. Loading parses without DTDs, external entities or network
// access; text that is only whitespace between elements is not kept as a node, but an
// element's only text is kept whatever it holds.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Whether a load also refuses a text that breaks the rules of XML namespaces.
    enum class Namespaces { Unchecked, Checked };

    // Replaces the content by the parsed file. Throws PlatformError (missing, unreadable, not
    // well-formed) naming the file; the document then holds nothing. With Namespaces::Checked,
    // a file that namespaceError() would fault fails too, as "El archivo «PATH» no es un XML
    // válido: REASON", unless it breaks another rule first; the check shares the load's walk.
    void loadFile(const std::string& path, Namespaces namespaces = Namespaces::Unchecked);

    // Replaces the content by the parsed text; fails as loadFile.
    void loadString(std::string_view text);

    // Empties the document: it holds nothing until the next load.
    void clear();

    // True when a load succeeded since the last clear.
    bool isActive() const;

    // Puts this document and `other` in one memory, so that moving a node between them relinks
    // it instead of copying its subtree. The document loaded from less text is copied into the
    // other's memory once, with its handles and lists; both then answer every question as
    // before. The memory is freed when neither document nor any handle into it is held: a
    // document cleared or reloaded leaves its former nodes there until then. Throws
    // PlatformError platform::kNoDocument when either document holds nothing.
    void shareMemory(Document& other);

    // The first way the document breaks the rules of XML namespaces (a prefix used without a
    // declaration, a name with two colons, ...), nullopt when it keeps them. Throws PlatformError
    // platform::kNoDocument when nothing is loaded.
    std::optional<std::string> namespaceError() const;

    // False only when no element of exactly that qualified name can be in the document: the
    // loaded text never writes it after a '<', and no element was added since. A reader can so
    // skip a walk over a large file that would find nothing. Throws PlatformError
    // platform::kNoDocument when nothing is loaded.
    bool mightHoldElement(std::string_view qualifiedName) const;

    // The document's top-level nodes (declaration, comments, processing instructions and the
    // root element). Throws PlatformError platform::kNoDocument when nothing is loaded.
    NodeList topLevel() const;

    // Writes the whole document as UTF-8 XML. The text goes to a temporary file in the target's
    // folder that replaces the target only once complete, so a failed save leaves any earlier
    // file intact. Throws PlatformError naming the file; platform::kNoDocument when empty.
    void saveFile(const std::string& path) const;

    // The whole document as UTF-8 XML, as saveFile writes it.
    std::string saveString() const;

private:
    std::shared_ptr<detail::DocumentData> data_;
};

// The text of a value or attribute read as none fails when converted to text, as the callers
// that read without a check rely on: throws PlatformError
// platform::kNoText.
std::string toText(const std::optional<std::string>& value);

}  // namespace linderia::xml
