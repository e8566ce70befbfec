/*
 * Reads closed boundaries from a drawing or GIS file and prints JSON. With --lista it describes
 * the candidates found in the file; otherwise importBoundary picks one ring and its coordinates
 * are printed in the same x and y form as the "dxf" command. Option errors are settled before the
 * file is opened.
 */
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/JsonText.h"
#include "cli/ReportedRun.h"
#include "cli/StandardStreams.h"
#include "geo/BoundaryImport.h"
#include "parcel/Outcome.h"
#include "parcel/Polygon.h"
#include "preview/StdText.h"

namespace linderia::cli {

namespace {

// [{"capa": "PARCELA", "elemento": 1, "vertices": 4, "area": 1600.5}, ...]
std::string candidateList(const geo::BoundaryFile& file)
{
    std::string out = "[";
    for (const geo::BoundaryCandidate& candidate : file.candidates) {
        // The separator depends on the number, not on the position: the candidate with elemento 1
        // gets none, and higher ones are preceded by a comma and a line break. The list is valid
        // JSON as long as the candidates are numbered from 1 upwards in order. The area is
        // formatted with a point whatever the user's locale, since JSON accepts no decimal comma.
        out += (candidate.elemento > 1 ? ",\n " : "") + std::string("{\"capa\": ") +
               jsonString(candidate.capa) +
               ", \"elemento\": " + std::to_string(candidate.elemento) +
               ", \"vertices\": " + std::to_string(candidate.x.size()) +
               ", \"area\": " + formatArea(candidate.area, NumberSettings{"."}) + "}";
    }
    return out + "]\n";
}

}  // namespace

int runImportar(const QStringList& arguments)
{
    const CommandUsage usage{
        "importar", "Uso: linderia-cli importar FILE [--capa NOMBRE] [--elemento N] [--huso ZONA]\n"
                    "     linderia-cli importar FILE --lista [--huso ZONA]"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lee un contorno cerrado de un dibujo DXF (polilínea cerrada o sombreado) o de un archivo "
        "SIG (shapefile, GeoJSON, KML, GPKG) y escribe sus coordenadas como JSON, como \"dxf\". "
        "Un archivo en coordenadas geográficas se proyecta al huso dado.");
    addHelpOption(parser);
    parser.addPositionalArgument("FILE", "Dibujo o archivo SIG que se lee.");
    parser.addOption({"capa", "Capa del contorno.", "NOMBRE"});
    parser.addOption({"elemento", "Número del contorno en el archivo, desde 1.", "N"});
    parser.addOption({"lista", "Muestra los contornos del archivo en lugar de leer uno."});
    parser.addOption(
        {"huso", "Huso UTM al que se proyecta un archivo geográfico (28 a 31).", "ZONA", "30"});
    if (const std::optional<int> exitCode =
            parseFileCommand(parser, arguments, usage, "indique un solo archivo"))
        return *exitCode;
    const QString path = parser.positionalArguments().first();
    // The number is parsed here for its error alone and the value is dropped. Doing it before
    // runReported makes a bad --elemento a usage error, shown with the usage text.
    if (const Result<std::optional<int>> elemento = elementOption(parser); !elemento)
        return usageError(fromStd(elemento.problem().text), usage);
    if (parser.isSet("lista") && (parser.isSet("capa") || parser.isSet("elemento")))
        return usageError("--lista no admite --capa ni --elemento", usage);

    return runReported([&] {
        const std::string zone = toStd(parser.value("huso"));
        if (parser.isSet("lista")) {
            const geo::BoundaryFile file = geo::readBoundaries(toStd(path), zone);
            // Both notices are optional, and an empty text means there is nothing to tell. They go
            // through the dialogs, so they are not part of the JSON text built below.
            if (!file.proyeccion.empty())
                CliDialogs().message(file.proyeccion);
            if (!file.sinArea.empty())
                CliDialogs().message(file.sinArea);
            printOut(fromStd(candidateList(file)));
            return Outcome::Done;
        }
        const Result<geo::BoundaryCandidate> ring = importBoundary(parser, path, zone);
        if (!ring)
            return stopWith(ring.problem());
        printOut(
            fromStd("{\"x\": " + jsonArray(ring->x) + ", \"y\": " + jsonArray(ring->y) + "}\n"));
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
