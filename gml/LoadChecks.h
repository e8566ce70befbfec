#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// The one gate every reader of XML goes through: the loader of documents and the checker parse
// with the same options, refuse the same texts and read files under the same size limit.
namespace linderia::xml {

// The deepest nesting of elements a loaded document may have. The node searches go down one
// call per level, so this bounds the stack they need; a parcel file nests about a dozen levels.
inline constexpr std::size_t kMaxNesting = 256;

// The largest file that is loaded. A parcel file takes a few kilobytes, a grouping of twenty
// thousand parcels about 45 MB and a municipality downloaded from the cadastre up to 150 MB,
// while the parsed tree needs several times the file's size: a larger file is refused before
// anything is read.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{256} << 20;

// What pugixml keeps of a text: comments, processing instructions and the declaration as
// nodes, and an element's only text whatever it holds (blanks between elements are dropped).
inline constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments |
                                          pugi::parse_pi | pugi::parse_declaration |
                                          pugi::parse_ws_pcdata_single;

// Why a text is not taken as XML, and where.
struct XmlFault {
    pugi::xml_parse_status status = pugi::status_ok;  // pugixml's refusal; status_ok for the others
    std::string reason;          // words to follow "no es un XML válido: " (parseStatusText's for
                                 //   pugixml's refusals)
    std::ptrdiff_t offset = -1;  // byte offset in the parsed text; -1 when no place is known
    bool tooDeep = false;        // nested deeper than kMaxNesting
};

// Parses the `size` bytes at `data` in place into `doc` with kParseOptions; they must outlive
// the document.
// Beyond pugixml's own refusals it refuses more than one root element, nesting deeper than
// kMaxNesting, text that is not UTF-8 made of XML characters (character references included),
// a name that is not an XML name, an attribute repeated on one element, and an XML declaration
// other than <?xml version="1.x" followed by an optional encoding name and standalone="yes" or
// "no", or not the first node (pugixml takes "<?xMl " for one too), so that nothing taken can be
// saved as XML that is not well-formed. Returns the first fault, nullopt when the text is taken;
// `readAs`, when given, receives the encoding pugixml read. With `checkNamespaces`, a text that
// breaks the rules of XML namespaces is refused too (detail::namespaceError gives the reason),
// when it breaks no other rule. Walks the tree once, without recursion, a large one on two threads.
// `elements`, when given, receives the number of elements of a text that is taken.
std::optional<XmlFault> parseXml(pugi::xml_document& doc, char* data, std::size_t size,
                                 pugi::xml_encoding* readAs = nullptr, bool checkNamespaces = false,
                                 std::size_t* elements = nullptr);

// Why pugixml refused a text, in words a surveyor can act on: "una etiqueta de cierre no
// corresponde a la que se abrió".
const char* parseStatusText(pugi::xml_parse_status status);

// A place in a text: its line and its column, both counted from 1, the column in characters.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The place of the character at `offset` of a text pugixml read as `readAs`, worked out on the
// text as it was before the parse changed it in place (the offset of a Latin-1 text counts the
// bytes of its conversion to UTF-8). nullopt for a negative offset, one beyond the text, or a
// text read in another encoding than UTF-8 and Latin-1.
std::optional<TextPlace> placeInText(std::string_view text, std::ptrdiff_t offset,
                                     pugi::xml_encoding readAs);

// Throws PlatformError "El archivo «path» es demasiado grande para leerlo (N MB; el máximo es
// 256 MB)" when `bytes` is above kMaxDocumentBytes.
void checkFileSize(const std::string& path, std::uintmax_t bytes);

}  // namespace linderia::xml
