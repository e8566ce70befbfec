/*
 * Checks a file as a whole: prefixes, version of the parcel schema, root element, xlink
 * declaration and presence of parcels. No step returns early, so a file can collect several
 * findings in one run. The steps are independent except the last, which is skipped for files that
 * declare the old version. Findings here name the file and leave the parcel empty.
 */
#include "check/detail/DocumentCheck.h"

#include <string>
#include <string_view>

#include "check/detail/GmlNames.h"
#include "check/detail/ParcelReading.h"

namespace linderia::check {

namespace {

// Only a prefixed declaration counts: files without "xmlns:xlink" on the root have been refused.
bool declaresPrefixOn(pugi::xml_node element, std::string_view uri)
{
    // Looks at the element's own attributes alone: a declaration further down the tree does not
    // count, unlike in XmlNamespaces::declares.
    for (pugi::xml_attribute attribute : element.attributes()) {
        if (prefixOf(attribute.name()) == "xmlns" && attribute.value() == uri)
            return true;
    }
    return false;
}

}  // namespace

void checkDocument(const CheckedDocument& document, std::vector<Finding>& findings)
{
    const XmlNamespaces& names = document.names();
    auto error = [&](std::string message) {
        findings.push_back(makeFinding(Severity::Error, {document.name(), {}}, std::move(message)));
    };
    // unbound() holds a prefix once, so one used in a thousand elements gives a single Error, at
    // its first use.
    for (const XmlNamespaces::Unbound& unbound : names.unbound())
        error("El prefijo «" + unbound.prefix +
              "» se usa sin declarar su espacio de nombres (línea " +
              std::to_string(document.lineOf(unbound.element)) + ", en <" + unbound.element.name() +
              ">).");
    // A declaration anywhere in the file is enough, even if no element uses it. A file that
    // declares both old forms is reported with the first; an empty view means neither was found.
    const std::string_view oldVersion =
        names.declares(kOldCadastralParcelsUri)   ? kOldCadastralParcelsUri
        : names.declares(kOldCadastralParcelsUrn) ? kOldCadastralParcelsUrn
                                                  : std::string_view();
    if (!oldVersion.empty())
        error("El archivo usa Parcelas Catastrales 3.0 (" + std::string(oldVersion) +
              "), que el Catastro ya no admite: debe usar la versión 4.0 (" +
              std::string(kCadastralParcelsUri) +
              "). «linderia-cli convertir ENTRADA.gml -o SALIDA.gml» escribe sus parcelas en la "
              "versión 4.0.");
    const pugi::xml_node root = document.xml().document_element();
    // Both accepted roots share the local name "FeatureCollection" and differ in their URI, so the
    // prefix written in the file plays no part. The download is tested first because it gets a
    // Warning, while any root that is neither gets the Error.
    if (names.is(root, kWfsUri, "FeatureCollection"))
        findings.push_back(
            makeFinding(Severity::Warning, {document.name(), {}},
                        "El archivo es una descarga del Catastro (FeatureCollection de WFS 2.0, "
                        "una parcela en cada member) y "
                        "se ha comprobado como tal; para presentarlo al Catastro hay que "
                        "escribirlo como gml:FeatureCollection, "
                        "con un gml:featureMember por parcela, como los escribe Linderia."));
    else if (!names.is(root, kGmlUri, "FeatureCollection"))
        error(std::string("El elemento raíz es <") + root.name() +
              ">; debe ser gml:FeatureCollection de GML 3.2 (" + std::string(kGmlUri) + ").");
    if (!declaresPrefixOn(root, kXlinkUri))
        error("El elemento raíz no declara xlink (xmlns:xlink=\"" + std::string(kXlinkUri) +
              "\"); el Catastro ha rechazado archivos sin esa declaración.");
    // A 3.0 file has already had its Error above; a second one about missing 4.0 parcels would
    // only repeat the cause.
    if (oldVersion.empty() && findParcels(document).empty())
        error("El archivo no contiene ninguna parcela (cp:CadastralParcel de Parcelas Catastrales "
              "4.0).");
}

}  // namespace linderia::check
