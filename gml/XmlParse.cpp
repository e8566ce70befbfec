#include "gml/XmlParse.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "gml/LoadChecks.h"
#include "io/FileError.h"
#include "parcel/Errors.h"
#include "sys/Files.h"

namespace linderia::xml::detail {

namespace {

// pugixml converts other encodings to UTF-8 when reading and saves UTF-8; a kept declaration
// naming the original encoding, or one pugixml does not know and read as UTF-8, would make the
// saved file read wrongly.
void declareUtf8(pugi::xml_document& doc, pugi::xml_encoding readAs)
{
    for (pugi::xml_node child : doc.children()) {
        if (child.type() != pugi::node_declaration)
            continue;
        pugi::xml_attribute encoding = child.attribute("encoding");
        const std::string_view name = encoding.value();
        if (encoding && (readAs != pugi::encoding_utf8 ||
                         (name != "UTF-8" && name != "utf-8" && name != "UTF8" && name != "utf8")))
            encoding.set_value("UTF-8");
    }
}

// The text a load parses as it was given, for the place of a fault: the parse changes its bytes
// in place. Read again only when a parse fails; nullopt when it can no longer be had.
using OriginalText = std::function<std::optional<std::string>()>;

// " (línea 12, columna 5)" for the place of pugixml's refusal, empty when it has none to give.
std::string placeText(const XmlFault& fault, pugi::xml_encoding readAs,
                      const OriginalText& original)
{
    if (fault.status == pugi::status_ok || fault.status == pugi::status_no_document_element)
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

// Parses the tree's own text in place; `subject` opens the error message, and `original` gives
// the text again for the place of a fault.
void parseInto(Tree& tree, char* data, std::size_t size, const std::string& subject,
               const OriginalText& original, bool checkNamespaces)
{
    pugi::xml_encoding readAs = pugi::encoding_auto;
    if (const std::optional<XmlFault> fault =
            parseXml(tree.doc, data, size, &readAs, checkNamespaces)) {
        if (fault->tooDeep)
            throw PlatformError(subject + " tiene demasiados niveles de anidamiento (más de " +
                                std::to_string(kMaxNesting) + ")");
        throw PlatformError(subject + " no es un XML válido: " + fault->reason +
                            placeText(*fault, readAs, original));
    }
    declareUtf8(tree.doc, readAs);
    tree.textBytes = size;
}

// Opens a file to be read whole and gives its size; throws PlatformError naming the file when it
// is a folder, cannot be opened or is larger than the loader takes.
std::size_t openWhole(const std::string& path, std::ifstream& in)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(sys::pathOf(path), ignored))
        throw PlatformError("No se puede leer el " + namedFile(path) + ": es una carpeta");
    in.open(sys::pathOf(path), std::ios::binary | std::ios::ate);
    if (!in)
        throw PlatformError("No se puede abrir el " + namedFile(path) + ": " +
                            fileErrorReason(errno) + ".");
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw PlatformError("No se puede leer el " + namedFile(path) +
                            ": no tiene tamaño conocido");
    checkFileSize(path, static_cast<std::uintmax_t>(size));
    in.seekg(0);
    return static_cast<std::size_t>(size);
}

void readWhole(const std::string& path, std::ifstream& in, char* data, std::size_t size)
{
    in.read(data, static_cast<std::streamsize>(size));
    if (!in)
        throw PlatformError("No se puede leer el " + namedFile(path) + ": " +
                            fileErrorReason(errno) + ".");
}

// The file's text read again, for the place of a fault in it; nullopt when it cannot be read.
std::optional<std::string> readAgain(const std::string& path)
{
    std::ifstream in(sys::pathOf(path), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in.bad() || !in.is_open() ? std::nullopt : std::optional<std::string>(std::move(text));
}

}  // namespace

std::shared_ptr<Tree> parseFile(const std::string& path, const std::string& subject,
                                bool checkNamespaces,
                                const std::function<void(std::string_view)>& beforeParse)
{
    auto tree = std::make_shared<Tree>();
    std::ifstream in;
    const std::size_t size = openWhole(path, in);
    // Never cleared: the read fills every byte.
    tree->read = TextBuffer(size);
    readWhole(path, in, tree->read.data(), size);
    if (beforeParse)
        beforeParse(std::string_view(tree->read.data(), size));
    parseInto(
        *tree, tree->read.data(), size, subject, [&path] { return readAgain(path); },
        checkNamespaces);
    return tree;
}

std::shared_ptr<Tree> parseText(std::string text, const std::string& subject,
                                std::optional<std::string_view> original)
{
    auto tree = std::make_shared<Tree>();
    tree->given = std::move(text);
    parseInto(
        *tree, tree->given.data(), tree->given.size(), subject,
        [original]() -> std::optional<std::string> {
            if (!original)
                return std::nullopt;
            return std::string(*original);
        },
        false);
    return tree;
}

}  // namespace linderia::xml::detail
