/*
 * Checks the unit of a parcel's declared area, then its text, then its value against the area of
 * the drawn polygon. A wrong unit or superfluous decimals are reported and the check goes on, so
 * one parcel can get several findings. Empty or unreadable text ends it, since there is no number
 * left to compare.
 */
#include "check/detail/AreaCheck.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "check/detail/GmlNames.h"
#include "gml/DecimalText.h"
#include "gml/PositionList.h"

namespace linderia::check {

namespace {

std::string fixed(double value, int decimals)
{
    // snprintf writes at most 63 characters and the terminator, so a longer number is cut instead
    // of overrunning the array.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void checkArea(const CheckedDocument& document, pugi::xml_node parcel,
               std::optional<double> polygonArea, const Subject& subject,
               std::vector<Finding>& findings)
{
    const pugi::xml_node element =
        document.names().child(parcel, kCadastralParcelsUri, "areaValue");
    if (!element)
        return;
    auto add = [&](Severity severity, std::string message) {
        findings.push_back(makeFinding(severity, subject, std::move(message)));
    };
    const pugi::xml_attribute unit = element.attribute("uom");
    // Neither unit error returns: the number is still read and compared as square metres.
    if (!unit)
        add(Severity::Error, "cp:areaValue no indica su unidad: debe llevar uom=\"m2\".");
    else if (std::string_view(unit.value()) != "m2")
        add(Severity::Error, std::string("La unidad de cp:areaValue es «") + unit.value() +
                                 "»; debe ser uom=\"m2\".");

    const std::string_view text = trimXmlSpace(element.child_value());
    if (text.empty()) {
        add(Severity::Error, "La parcela no declara su superficie: cp:areaValue está vacío.");
        return;
    }
    const std::optional<double> declared = readDecimal(text);
    if (!declared) {
        std::string message =
            "La superficie declarada (cp:areaValue) «" + std::string(text) + "» no es un número";
        // A comma is the likely slip in a Spanish file, as in "1234,5", so the message adds a hint
        // when the text has one.
        if (text.find(',') != std::string_view::npos)
            message += " (el separador decimal debe ser un punto)";
        add(Severity::Error, message + ".");
        return;
    }
    // std::round takes halves away from zero: 1234.5 becomes 1235.
    const double declaredWhole = std::round(*declared);
    if (significantDecimals(text) > 0)
        add(Severity::Warning,
            "La superficie declarada (" + std::string(text) +
                " m²) tiene decimales; el Catastro la compara en metros cuadrados enteros (" +
                fixed(declaredWhole, 0) + " m²).");
    if (!polygonArea)
        return;
    const double polygonWhole = std::round(*polygonArea);
    // Both sides are whole numbers by now, so exact comparison of doubles is sound. A declared
    // 1234.6 and a measured 1235.4 both give 1235 and agree; a declared 1234 and a measured 1234.5
    // give 1234 and 1235 and differ.
    if (polygonWhole != declaredWhole)
        add(Severity::Error, "La superficie declarada (cp:areaValue) es " + std::string(text) +
                                 " m², pero el polígono mide " + fixed(*polygonArea, 2) + " m² (" +
                                 fixed(polygonWhole, 0) +
                                 " m² redondeado): deben coincidir en metros cuadrados enteros.");
}

}  // namespace linderia::check
