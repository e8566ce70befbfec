/*
 * Collects the reference system of every srsName in all the documents and reports those that are
 * refused or that disagree. The first accepted code met becomes the reference for the rest, across
 * files, so the order of the documents decides which file is named as the model. The set of
 * reported keys also spans the whole run and keeps repeated values from flooding the findings.
 */
#include "check/detail/CrsCheck.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "check/detail/ParcelReading.h"

namespace linderia::check {

namespace {

// Codes are compared as text, so "025830" is not accepted although it is the same number.
constexpr std::array<std::string_view, 4> kAcceptedCodes{"25829", "25830", "25831", "32628"};

bool isCode(std::string_view text)
{
    // all_of is true for an empty range, so the empty text is ruled out first.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isAccepted(std::string_view code)
{
    return std::find(kAcceptedCodes.begin(), kAcceptedCodes.end(), code) != kAcceptedCodes.end();
}

}  // namespace

std::optional<std::string> epsgCodeOf(std::string_view srsName)
{
    constexpr std::string_view http = "http://www.opengis.net/def/crs/EPSG/0/";
    constexpr std::string_view urn = "urn:ogc:def:crs:EPSG:";
    constexpr std::string_view shortForm = "EPSG:";
    std::string_view code;
    if (srsName.starts_with(http)) {
        code = srsName.substr(http.size());
    } else if (srsName.starts_with(urn)) {
        // The URN may carry a version between its last two colons: "EPSG:6.6:25830".
        const std::string_view rest = srsName.substr(urn.size());
        // The code follows the first colon of the rest. For "urn:ogc:def:crs:EPSG::25830" the rest
        // is ":25830", and for the versioned form "6.6:25830"; both give "25830". A rest without a
        // colon gives an empty code, which is refused below.
        code = rest.substr(rest.find(':') == std::string_view::npos ? rest.size()
                                                                    : rest.find(':') + 1);
    } else if (srsName.starts_with(shortForm)) {
        code = srsName.substr(shortForm.size());
    }
    // Unknown forms leave the code empty and end here too, as does anything after the digits, such
    // as "25830/1".
    if (!isCode(code))
        return std::nullopt;
    return std::string(code);
}

void checkCrs(const std::vector<const CheckedDocument*>& documents, std::vector<Finding>& findings)
{
    std::optional<std::string> firstCode;
    std::string firstFile;
    std::unordered_set<std::string> reported;
    for (const CheckedDocument* document : documents) {
        for (pugi::xml_node element : document->names().elements()) {
            const pugi::xml_attribute srsName = element.attribute("srsName");
            if (!srsName)
                continue;
            const std::string value = srsName.value();
            const std::optional<std::string> code = epsgCodeOf(value);
            // A refused code never becomes the reference; otherwise correct files after it would
            // be reported as differing.
            if (code && isAccepted(*code) && !firstCode) {
                firstCode = code;
                firstFile = document->name();
            }
            // The element that has just set the reference passes here as well. Reading *firstCode
            // is valid because an accepted code has set it above at the latest.
            if (code && isAccepted(*code) && *code == *firstCode)
                continue;
            const Subject subject{document->name(), parcelIdOf(*document, element)};
            // The line breaks keep the three parts of the key apart. A parcel with five geometries
            // in the same wrong system gets one finding; a second wrong value in it gets another.
            if (!reported.insert(subject.file + '\n' + subject.parcel + '\n' + value).second)
                continue;
            // When this test fails, the code is accepted but differs from the reference: after
            // 25830 in one file, 25831 is reported against it.
            if (!code || !isAccepted(*code))
                findings.push_back(makeFinding(
                    Severity::Error, subject,
                    "El sistema de referencia «" + value +
                        "» no es de los que admite el Catastro: EPSG 25829, 25830 o 25831 "
                        "(ETRS89, husos 29 a 31) o 32628 (WGS 84, huso 28, Canarias)."));
            else
                findings.push_back(makeFinding(Severity::Error, subject,
                                               "El sistema de referencia EPSG:" + *code +
                                                   " no coincide con el EPSG:" + *firstCode +
                                                   " que usa " + firstFile +
                                                   ": todas las geometrías deben usar el mismo."));
        }
    }
}

}  // namespace linderia::check
