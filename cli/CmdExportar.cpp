/*
 * Writes parcels as KML or GeoJSON for viewing on a map. They come either from GML files or from
 * one set of coordinates, and both routes end in the same list of geo::MapParcel, so the writing
 * step does not depend on the source. The presence of file arguments picks the route, and options
 * belonging to the other one are refused before any file is read.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/LocaleNumbers.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "geo/MapExport.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "preview/StdText.h"

namespace linderia::cli {

int runExportar(const QStringList& arguments)
{
    const CommandUsage usage{
        "exportar",
        "Uso: linderia-cli exportar (--kml | --geojson) -o OUT IN.gml...\n"
        "     linderia-cli exportar (--kml | --geojson) -o OUT (--coords FILE | --x FILE --y FILE "
        "| "
        "--desde FILE [--capa NOMBRE] [--elemento N]) [--huso ZONA] [--ref REF] [--sup AREA]"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Escribe las parcelas de uno o varios GML (propios o del Catastro), o la parcela de unas "
        "coordenadas, en KML o GeoJSON con longitud y latitud WGS 84, para verlas en un mapa "
        "(Google Earth, QGIS, un navegador). Cada parcela lleva su referencia y su superficie.");
    addHelpOption(parser);
    parser.addOption({"kml", "Escribe KML."});
    parser.addOption({"geojson", "Escribe GeoJSON."});
    parser.addOption({{"o", "output"}, "Archivo que se escribe (- la salida estándar).", "OUT"});
    addCoordinateOptions(parser);
    parser.addOption({"huso", "Con coordenadas, su huso UTM (28 a 31).", "ZONA", "30"});
    parser.addOption({"ref", "Con coordenadas, referencia de la parcela.", "REF"});
    parser.addOption({"sup", "Con coordenadas, superficie en metros cuadrados.", "AREA"});
    parser.addPositionalArgument("IN.gml", "Archivos GML cuyas parcelas se escriben.",
                                 "[IN.gml...]");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    // Equal values mean that both formats were asked for or neither was. Past this line exactly
    // one is set, which is why the code below can test kml alone and take GeoJSON otherwise.
    if (parser.isSet("kml") == parser.isSet("geojson"))
        return usageError("indique --kml o bien --geojson", usage);
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    const bool fromGml = !parser.positionalArguments().isEmpty();
    if (fromGml) {
        // These options describe a parcel given by coordinates, so beside GML files they would
        // have no effect. The first match in the order of this list is the one reported: with
        // --sup and --x both present, the message names --x.
        for (const char* option :
             {"coords", "x", "y", "desde", "ref", "sup", "columnas", "capa", "elemento"}) {
            if (parser.isSet(option))
                return usageError(QString("con archivos GML no se admite --%1").arg(option), usage);
        }
    } else if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty()) {
        // The problem text is joined to the end of a sentence here, so coordinateUsageProblem has
        // to return wording that also reads well after "o bien".
        return usageError("indique archivos GML, o bien " + problem, usage);
    }

    return runReported([&] {
        std::vector<geo::MapParcel> parcels;
        if (fromGml) {
            // Parcels keep the order of the files on the command line. The output target is made
            // after this loop, so an exception while reading a later file leaves nothing written
            // for the earlier ones.
            for (const QString& file : parser.positionalArguments()) {
                std::vector<geo::MapParcel> read = geo::readMapParcels(toStd(file));
                parcels.insert(parcels.end(), read.begin(), read.end());
            }
        } else {
            const Result<ParcelEntry> entry = entryFromOptions(parser);
            if (!entry)
                return stopWith(entry.problem());
            parcels.push_back(geo::parcelFromEntry(*entry, localeSettings()));
        }
        const bool kml = parser.isSet("kml");
        const OutputTarget output(parser.value("o"), kml ? "parcelas.kml" : "parcelas.geojson");
        geo::writeMap(parcels, kml ? geo::MapFormat::Kml : geo::MapFormat::GeoJson, output.path());
        output.deliver();
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
