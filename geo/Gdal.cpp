#include "geo/Gdal.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string_view>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include "parcel/Errors.h"

namespace linderia::geo {

namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool containsIgnoringCase(std::string_view text, std::string_view lowerPart)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return contains(lower, lowerPart);
}

// GDAL's text as a user may quote it: without the source file and line some drivers put in front
// ("./ogr/ogrsf_frmts/dxf/ogrdxflayer.cpp, 3367: error at line 10 of x.dxf") and without the
// full stops at its end, which the message gives.
std::string ownText(std::string text)
{
    static const std::regex kSourcePlace(R"(^\S+\.(cpp|c|h), \d+: )");
    text = std::regex_replace(text, kSourcePlace, "", std::regex_constants::format_first_only);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Why GDAL failed, in words a user can act on: its texts for the files users bring (a drawing
// or a shapefile damaged or cut short, a file of no known format, a shapefile without its .shx),
// then by GDAL's kind of error.
std::string reasonOf(int number, const std::string& text)
{
    std::smatch line;
    static const std::regex kDrawingLine(R"(error at line (\d+))");
    if (std::regex_search(text, line, kDrawingLine))
        return "el dibujo está dañado o cortado en la línea " + line[1].str();
    if (contains(text, "not recognized as a supported file format"))
        return "no es de ningún formato de dibujo ni de SIG que se sepa leer";
    if (containsIgnoringCase(text, ".shx"))
        return "su archivo .shx falta o está dañado, y un shapefile necesita a su lado sus "
               "archivos .shx y .dbf";
    if (containsIgnoringCase(text, "corrupt") || contains(text, "fread") ||
        contains(text, "Failed to read") || containsIgnoringCase(text, "truncated"))
        return "el archivo está dañado o incompleto";
    if (contains(text, "Invalid coordinate"))
        return "hay coordenadas que no son una longitud y una latitud válidas";
    switch (number) {
    case CPLE_OutOfMemory:
        return "no hay memoria suficiente";
    case CPLE_FileIO:
        return "no se ha podido leer o escribir el archivo";
    case CPLE_OpenFailed:
        return "no se ha podido abrir";
    case CPLE_NoWriteAccess:
        return "no hay permiso para escribir";
    case CPLE_NotSupported:
        return "contiene algo que GDAL no admite";
    default:
        return "GDAL no ha podido terminar la operación";
    }
}

}  // namespace

void ensureGdal()
{
    static const bool registered = [] {
        // A driver that fails to load says so to this scope, not to standard error.
        const GdalErrorScope quiet;
        // One degree of turn per chord: on an arc of 100 m radius a chord departs from the arc
        // by less than 4 mm, well inside what a survey of a parcel measures.
        CPLSetConfigOption("OGR_ARC_STEPSIZE", "1");
        GDALAllRegister();
        return true;
    }();
    (void)registered;
}

GdalErrorScope::GdalErrorScope()
{
    CPLPushErrorHandlerEx(
        [](CPLErr errorClass, CPLErrorNum errorNumber, const char* message) {
            auto* scope = static_cast<GdalErrorScope*>(CPLGetErrorHandlerUserData());
            if (scope && (errorClass == CE_Failure || errorClass == CE_Fatal)) {
                scope->lastError_ = message ? message : "";
                scope->lastNumber_ = errorNumber;
            }
        },
        this);
}

GdalErrorScope::~GdalErrorScope()
{
    CPLPopErrorHandler();
}

std::string GdalErrorScope::explained() const
{
    if (lastError_.empty())
        return {};
    const std::string text = ownText(lastError_);
    return reasonOf(lastNumber_, text) + " (GDAL: «" + text + "»)";
}

void GdalErrorScope::fail(const std::string& what) const
{
    if (lastError_.empty())
        throw PlatformError(what + ".");
    throw PlatformError(what + ": " + explained() + ".");
}

}  // namespace linderia::geo
