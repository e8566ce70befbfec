#include "check/Finding.h"

#include <cstdio>

namespace linderia::check {

const char* severityLabel(Severity severity)
{
    return severity == Severity::Error ? "Error" : "Aviso";
}

Finding makeFinding(Severity severity, const Subject& subject, std::string message)
{
    Finding finding;
    finding.severity = severity;
    finding.file = subject.file;
    finding.parcel = subject.parcel;
    finding.message = std::move(message);
    return finding;
}

std::string coordinateText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.')
        result.pop_back();
    // A value that rounds to zero from below would otherwise read "-0".
    return result == "-0" ? "0" : result;
}

std::string placeText(const Finding& finding)
{
    std::string place;
    if (finding.vertex)
        place = "vértice " + std::to_string(*finding.vertex);
    if (finding.position) {
        if (!place.empty())
            place += ' ';
        place += "(" + coordinateText(finding.position->x) + " " + coordinateText(finding.position->y) + ")";
    }
    return place;
}

}  // namespace linderia::check
