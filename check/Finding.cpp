/*
 * Builds findings and turns their severity, coordinates and place into the text shown to the user.
 * placeText joins whichever of line, vertex and position are present, writing numbers through
 * coordinateText.
 */
#include "check/Finding.h"

#include <charconv>
#include <cmath>

namespace linderia::check {

const char* severityLabel(Severity severity)
{
    return severity == Severity::Error ? "Error" : "Aviso";
}

std::optional<Position> toCentimetres(std::optional<Position> position)
{
    if (position) {
        // Scaled to whole centimetres, rounded and scaled back: 435000.1249 becomes 43500012.49,
        // then 43500012, then 435000.12.
        position->x = std::round(position->x * 100) / 100;
        position->y = std::round(position->y * 100) / 100;
    }
    return position;
}

Finding makeFinding(Severity severity, const Subject& subject, std::string message)
{
    // The optional fields stay empty for the caller to fill in.
    Finding finding;
    finding.severity = severity;
    finding.file = subject.file;
    finding.parcel = subject.parcel;
    finding.message = std::move(message);
    return finding;
}

std::string coordinateText(double value)
{
    // Zero from below would otherwise read "-0".
    if (value == 0)
        return "0";
    char text[64];
    // The fixed format rules out exponents, so 4000000 does not become "4e+06", and to_chars
    // ignores the locale, so the decimal separator stays a point.
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, end.ptr);
}

std::string placeText(const Finding& finding)
{
    std::string place;
    if (finding.line)
        place = "línea " + std::to_string(*finding.line);
    if (finding.vertex) {
        if (!place.empty())
            place += ", ";
        place += "vértice " + std::to_string(*finding.vertex);
    }
    if (finding.position) {
        if (!place.empty())
            place += ' ';
        place += "(" + coordinateText(finding.position->x) + " " +
                 coordinateText(finding.position->y) + ")";
    }
    return place;
}

}  // namespace linderia::check
