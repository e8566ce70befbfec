/*
 * Turns the text of a GML source into a CheckedDocument, or into one Error finding and a null
 * pointer. The text is indexed by line and parsed, then refused if it is malformed or nested too
 * deeply. The namespaces are built last, so a document that reaches the caller has them and
 * names() can dereference its pointer.
 */
#include "check/CheckedDocument.h"

#include <string>

#include "gml/LoadChecks.h"

namespace linderia::check {

namespace {

// Why the parser stopped, in words a surveyor can act on.
const char* parseProblem(pugi::xml_parse_status status)
{
    // Each text is a fragment that parse puts after a colon and closes with a full stop, hence no
    // capital or final point. Statuses without a case, such as running out of memory, get the
    // general wording.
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
    default:
        return "no se ha podido leer";
    }
}

}  // namespace

std::unique_ptr<CheckedDocument> CheckedDocument::parse(const GmlSource& source, std::vector<Finding>& findings)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CheckedDocument> document(new CheckedDocument(source.name, source.text));
    const pugi::xml_parse_result result =
        document->xml_.load_buffer(source.text.data(), source.text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        std::string message = "El archivo no es XML bien formado";
        if (result.status != pugi::status_no_document_element)
            message += " (línea " + std::to_string(document->lines_.lineAt(result.offset)) + ")";
        message += std::string(": ") + parseProblem(result.status) + ".";
        findings.push_back(makeFinding(Severity::Error, {source.name, {}}, std::move(message)));
        return nullptr;
    }
    // Every namespace question walks up to the root: a file nested thousands of levels deep
    // would take minutes to check, so it is refused as the loader refuses it.
    if (xml::detail::nestsTooDeeply(document->xml_)) {
        findings.push_back(makeFinding(Severity::Error, {source.name, {}},
                                       "El archivo tiene demasiados niveles de anidamiento (más de " +
                                           std::to_string(xml::detail::kMaxNesting) + ")."));
        return nullptr;
    }
    document->names_ = std::make_unique<XmlNamespaces>(document->xml_);
    return document;
}

}  // namespace linderia::check
