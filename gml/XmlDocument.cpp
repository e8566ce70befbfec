/*
 * Holds a parsed XML document as a shared tree plus first_ and last_, the ends of the run of
 * top-level nodes that belong to it. After shareMemory two documents have their runs in one tree,
 * so reading, searching and saving go through topLevel, which keeps to the document's own run. A
 * load empties the document before it parses and takes the new tree, so a load that fails leaves
 * it empty. Asking an empty document for its nodes throws platform::kNoDocument.
 */
#include "gml/XmlDocument.h"

#include <algorithm>
#include <new>
#include <utility>

#include "gml/NamespaceCheck.h"
#include "gml/XmlParse.h"
#include "io/AtomicFile.h"
#include "parcel/Errors.h"

namespace linderia::xml {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Hands pugixml's output to `take` as it comes, so a large document saved is not held twice.
template <class Take>
class SinkWriter : public pugi::xml_writer {
public:
    explicit SinkWriter(Take take) : take_(std::move(take)) {}
    void write(const void* data, std::size_t size) override
    {
        take_(std::string_view(static_cast<const char*>(data), size));
    }

private:
    Take take_;
};

// Writes a document's top-level nodes with two-space indentation and an UTF-8 declaration (the
// loaded one kept), as pugixml writes a whole document.
void writeDocument(const std::vector<pugi::xml_node>& topLevel, pugi::xml_writer& writer)
{
    // Printing node by node adds no declaration, so one is written here unless the document has
    // its own. The tree is not printed whole because it may also hold another document's nodes.
    if (std::none_of(topLevel.begin(), topLevel.end(),
                     [](pugi::xml_node node) { return node.type() == pugi::node_declaration; }))
        writer.write(kDeclaration, std::char_traits<char>::length(kDeclaration));
    for (pugi::xml_node node : topLevel)
        node.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
}

}  // namespace

Document::Document() = default;
Document::~Document() = default;
// The source of a move loses its tree_, but first_ and last_ are plain handles and keep their old
// values; requireActive is what stops their use until the next load.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::take(std::shared_ptr<detail::Tree> tree)
{
    tree_ = std::move(tree);
    first_ = tree_->doc.first_child();
    last_ = tree_->doc.last_child();
}

void Document::requireActive() const
{
    if (!tree_)
        throw PlatformError(platform::kNoDocument);
}

void Document::loadFile(const std::string& path, Namespaces namespaces)
{
    loadFile(path, LoadOptions{namespaces, {}, {}});
}

void Document::loadFile(const std::string& path, const LoadOptions& options)
{
    clear();
    take(detail::parseFile(path,
                           options.subject.empty() ? "El " + namedFile(path) : options.subject,
                           options.namespaces == Namespaces::Checked, options.beforeParse));
}

void Document::loadString(std::string_view text, const std::string& subject)
{
    // The text must not point into this document's own tree, which clear may free before the copy
    // is made.
    clear();
    take(detail::parseText(std::string(text), subject, text));
}

void Document::takeString(std::string text, const std::string& subject)
{
    clear();
    take(detail::parseText(std::move(text), subject, std::nullopt));
}

void Document::clear()
{
    // Drops only this document's hold on the tree: another document sharing it keeps it alive,
    // along with the nodes this one had there.
    tree_.reset();
    first_ = last_ = pugi::xml_node();
}

bool Document::isActive() const
{
    return tree_ != nullptr;
}

// Moves the document with less text into the other's tree; on a tie this one moves. The copies are
// appended at the end of that tree, so they form one unbroken run. Node handles taken earlier from
// the moved document are invalid afterwards.
void Document::shareMemory(Document& other)
{
    requireActive();
    other.requireActive();
    if (tree_ == other.tree_)
        return;
    Document& smaller = tree_->textBytes <= other.tree_->textBytes ? *this : other;
    const std::shared_ptr<detail::Tree> target = &smaller == this ? other.tree_ : tree_;
    // Every copy is made before anything changes, so a failure leaves both documents as they were.
    const std::vector<pugi::xml_node> originals = smaller.topLevel();
    std::vector<pugi::xml_node> copies;
    for (pugi::xml_node node : originals) {
        const pugi::xml_node copy = target->doc.append_copy(node);
        if (!copy) {
            for (pugi::xml_node made : copies)
                target->doc.remove_child(made);
            throw std::bad_alloc();  // a document node takes every kind of top-level node
        }
        copies.push_back(copy);
    }
    for (pugi::xml_node node : originals)
        smaller.tree_->doc.remove_child(node);
    target->textBytes += smaller.tree_->textBytes;
    smaller.tree_ = target;
    smaller.first_ = copies.empty() ? pugi::xml_node() : copies.front();
    smaller.last_ = copies.empty() ? pugi::xml_node() : copies.back();
}

std::optional<std::string> Document::namespaceError() const
{
    for (pugi::xml_node node : topLevel()) {
        if (std::optional<std::string> error = detail::namespaceError(node))
            return error;
    }
    return std::nullopt;
}

std::vector<pugi::xml_node> Document::topLevel() const
{
    requireActive();
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node node = first_; node; node = node.next_sibling()) {
        nodes.push_back(node);
        // The siblings after last_ may belong to another document in the same tree.
        if (node == last_)
            break;
    }
    return nodes;
}

pugi::xml_node Document::rootElement() const
{
    for (pugi::xml_node node : topLevel()) {
        if (node.type() == pugi::node_element)
            return node;
    }
    return {};
}

void Document::saveFile(const std::string& path) const
{
    // Gathered first, so a document with nothing loaded throws before the AtomicFile is made.
    const std::vector<pugi::xml_node> nodes = topLevel();
    AtomicFile file(path);
    SinkWriter writer([&file](std::string_view text) { file.write(text); });
    writeDocument(nodes, writer);
    file.commit();
}

std::string Document::saveString() const
{
    std::string text;
    SinkWriter writer([&text](std::string_view part) { text += part; });
    writeDocument(topLevel(), writer);
    return text;
}

}  // namespace linderia::xml

namespace linderia {

pugi::xml_node buscaNodo(std::string_view nombre, const xml::Document& document)
{
    const auto named = [nombre](pugi::xml_node node) {
        return node.type() == pugi::node_element && nombre == node.name();
    };
    for (pugi::xml_node node : document.topLevel()) {
        // find_node searches only below the node, so the node itself is tested first. Names are
        // compared whole, prefix included, as in cp:label.
        if (named(node))
            return node;
        if (const pugi::xml_node found = node.find_node(named))
            return found;
    }
    return {};
}

}  // namespace linderia
