#pragma once

// An XML document held in memory: the one way the program holds a parsed file, read and edited
// through pugixml's nodes (the helpers of XmlNodes.h keep the program's rules for values).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace linderia::xml {

namespace detail {
struct Tree;
}  // namespace detail

// Loading parses without DTDs, external entities or network access, through the load checks of
// LoadChecks.h; blanks between elements are not kept, an element's only text is. The nodes stay
// valid while the document is held and not loaded again or cleared.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Whether a load also refuses a text that breaks the rules of XML namespaces.
    enum class Namespaces { Unchecked, Checked };

    // How a load reads its text. `subject` opens the error message ("El archivo «PATH»" when
    // left empty); `beforeParse` is handed the text as read, before the in-place parse changes it.
    struct LoadOptions {
        Namespaces namespaces = Namespaces::Unchecked;
        std::string subject;
        std::function<void(std::string_view)> beforeParse;
    };

    // Replaces the content by the parsed file. Throws PlatformError (missing, a folder, larger
    // than the loader takes, unreadable, not well-formed) naming the file; the document then
    // holds nothing. With Namespaces::Checked, a file that namespaceError() would fault fails
    // too, as "El archivo «PATH» no es un XML válido: REASON", unless it breaks another rule
    // first; the check shares the load's walk.
    void loadFile(const std::string& path, Namespaces namespaces = Namespaces::Unchecked);
    void loadFile(const std::string& path, const LoadOptions& options);

    // Replaces the content by the parsed text; fails as loadFile, the message opened by
    // `subject`. takeString parses `text` in place, without a copy: a fault is then told
    // without its line and column.
    void loadString(std::string_view text, const std::string& subject = "El texto");
    void takeString(std::string text, const std::string& subject);

    // Empties the document: it holds nothing until the next load. isActive is true when a load
    // succeeded since.
    void clear();
    bool isActive() const;

    // Puts this document and `other` in one pugixml document, so that moving a node between
    // them relinks it (xml::appendMoved) instead of copying its subtree. The document loaded
    // from less text is copied into the other's memory once, and its former nodes are no longer
    // valid: take them again from it. Both then answer every question as before. Throws
    // PlatformError platform::kNoDocument when either document holds nothing.
    void shareMemory(Document& other);

    // The first way the document breaks the rules of XML namespaces (a prefix used without a
    // declaration, a name with two colons, ...), nullopt when it keeps them. Throws PlatformError
    // platform::kNoDocument when nothing is loaded.
    std::optional<std::string> namespaceError() const;

    // The document's top-level nodes (declaration, comments, processing instructions and the
    // root element), in order, and the root element alone. Throw PlatformError
    // platform::kNoDocument when nothing is loaded.
    std::vector<pugi::xml_node> topLevel() const;
    pugi::xml_node rootElement() const;

    // Writes the whole document as UTF-8 XML (saveString: as text). The text goes to a temporary
    // file in the target's folder that replaces the target only once complete, so a failed save
    // leaves any earlier file intact. Throws PlatformError naming the file;
    // platform::kNoDocument when empty.
    void saveFile(const std::string& path) const;
    std::string saveString() const;

private:
    void take(std::shared_ptr<detail::Tree> tree);
    void requireActive() const;

    std::shared_ptr<detail::Tree> tree_;  // null while nothing is loaded
    // The first and last of this document's top-level nodes among the children of the tree's
    // document node, which after shareMemory holds other documents' nodes too.
    pugi::xml_node first_;
    pugi::xml_node last_;
};

}  // namespace linderia::xml

namespace linderia {

// The search the templates are filled by: the first element named `nombre` (exact qualified
// name) in depth-first pre-order over the document's top-level nodes and their descendants; an
// empty node when there is none. Throws PlatformError platform::kNoDocument when nothing is
// loaded.
pugi::xml_node buscaNodo(std::string_view nombre, const xml::Document& document);

}  // namespace linderia
