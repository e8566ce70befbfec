/*
 * Draws a parcel preview and writes it as an image, from coordinate options or, with --gml, from a
 * list of GML files. Usage is checked in full first; then one runReported body prepares the
 * optional neighbour map, draws the parcels over it, adds the labels asked for and saves the
 * picture. Both branches share the same picture and underlay, and the labels need what the drawing
 * step has filled in or returned, so they come after it. The output is written last, so a failure
 * while reading or drawing leaves it untouched.
 */
#include <QByteArray>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "check/NeighbourMap.h"
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/LeaveToExit.h"
#include "cli/LocaleNumbers.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "preview/ImageSurface.h"
#include "preview/MultiLabels.h"
#include "preview/MultiPreview.h"
#include "preview/SingleLabels.h"
#include "preview/SinglePreview.h"
#include "preview/StdText.h"

namespace linderia::cli {
namespace {

// The image format of the output's extension when Qt writes it, PNG otherwise.
QByteArray formatFor(const QString& path)
{
    // Lower case lets OUT.JPG match Qt's "jpg". A path without an extension gives an empty suffix,
    // which is not in the list and so falls back to png.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
}

// Writes the picture through a temporary file that replaces `path` only once complete, so a
// failure leaves no file and no earlier file damaged.
void savePicture(const QImage& picture, const QString& path)
{
    QSaveFile file(path);
    // The order matters: commit() runs only after the file has opened and the picture has been
    // saved in full. When an earlier step fails, the file object is destroyed without a commit,
    // which discards the temporary file and leaves the one at `path` as it was.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, formatFor(path).constData()) ||
        !file.commit())
        throw PlatformError("No se puede escribir el " + namedFile(toStd(path)) + ".");
}

}  // namespace

int runVista(const QStringList& arguments)
{
    const CommandUsage usage{
        "vista",
        "Uso: linderia-cli vista (--coords FILE | --x FILE --y FILE | --desde FILE) [--ref REF] "
        "[--sup AREA] "
        "[--puntos] [--referencia] [--superficie] [--vecinas MUNICIPIO.gml] -o OUT.png\n"
        "     linderia-cli vista --gml [--puntos] [--referencia] [--superficie] [--vecinas "
        "MUNICIPIO.gml] "
        "-o OUT.png "
        "IN1.gml IN2.gml ..."};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Dibuja la vista previa, como los botones \"Vista Prev.\": la parcela de las coordenadas "
        "(pestaña GML) o, con --gml, las parcelas de los archivos dados (pestaña Agrupar GMLs). "
        "Las etiquetas se dibujan como las casillas marcadas en el orden Puntos, Referencia, "
        "Superficie. Con --vecinas, dibuja detrás, en gris claro, las parcelas del mapa del "
        "municipio "
        "que caen dentro del dibujo.");
    addHelpOption(parser);
    addCoordinateOptions(parser);
    addProjectionZoneOption(parser);
    parser.addOption({"ref", "Referencia de la parcela.", "REF"});
    parser.addOption({"sup", "Superficie en metros cuadrados.", "AREA"});
    parser.addOption({"gml", "Dibuja los archivos GML dados, en orden."});
    parser.addOption({"puntos", "Numera los vértices (\"Puntos\")."});
    parser.addOption({"referencia", "Escribe la referencia (\"Referencia\")."});
    parser.addOption({"superficie", "Escribe la superficie (\"Superficie\")."});
    parser.addOption({"vecinas",
                      "Mapa de parcelas del municipio (GML descargado del Catastro) cuyas "
                      "parcelas se dibujan detrás.",
                      "MUNICIPIO.gml"});
    parser.addOption(
        {{"o", "output"}, "Imagen que se escribe (PNG; - la salida estándar).", "OUT"});
    parser.addPositionalArgument("IN.gml", "Con --gml, archivos GML que se dibujan.",
                                 "[IN.gml...]");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    const bool gml = parser.isSet("gml");
    if (gml) {
        if (parser.positionalArguments().isEmpty())
            return usageError("--gml necesita al menos un archivo", usage);
        // With --gml the parcels come from the files, so these options would have no effect; they
        // are refused rather than silently ignored.
        if (parser.isSet("coords") || parser.isSet("x") || parser.isSet("y") ||
            parser.isSet("desde") || parser.isSet("ref") || parser.isSet("sup"))
            return usageError("--gml no admite opciones de coordenadas, --ref ni --sup", usage);
    } else {
        // This check also refuses positional arguments, so naming a GML file but forgetting --gml
        // ends as a usage error.
        if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
            return usageError(problem, usage);
    }

    return runReported([&] {
        ImageSurface picture;
        const NumberSettings settings = localeSettings();
        // Declared outside the `if` because the underlay is made from its address: the map has to
        // stay alive until either branch has finished drawing.
        check::NeighbourMap map;
        if (parser.isSet("vecinas")) {
            const QString mapPath = parser.value("vecinas");
            map = check::readNeighbourMap(toStd(mapPath), toStd(QFileInfo(mapPath).fileName()));
        }
        const Underlay underlay = neighbourUnderlay(parser.isSet("vecinas") ? &map : nullptr);
        // The table and the document are declared before the branch, though just the --gml one
        // fills them, so that they still exist for the hand-over at the end of the body.
        MultiTable table;
        xml::Document document;
        if (gml) {
            std::vector<std::string> files;
            for (const QString& file : parser.positionalArguments())
                files.push_back(toStd(file));
            cargaArchivos(table, document, files, settings);
            dibujaTodos(table, picture, underlay);
            // The tests run in a fixed order, points, reference, area, whatever the order of the
            // options on the command line.
            if (parser.isSet("puntos"))
                drawPolygonVertexNumbers(picture, table);
            // Both label calls get the same label space, so the area labels are drawn with what
            // the reference labels left in it; one space per call would lose that.
            MultiLabelSpace labels;
            if (parser.isSet("referencia"))
                drawReferenceLabels(picture, table, labels);
            if (parser.isSet("superficie"))
                drawAreaLabels(picture, table, labels);
        } else {
            Result<ParcelEntry> entry = entryFromOptions(parser);
            // Stops before anything is drawn or written, so an earlier output file stays as it
            // was.
            if (!entry)
                return stopWith(entry.problem());
            CliDialogs dialogs;
            // The label functions below take this result and not the entry, so they work from the
            // drawing just made.
            const SingleDrawing drawing = DibujaGML(*entry, settings, dialogs, picture, underlay);
            if (parser.isSet("puntos"))
                drawVertexNumbers(picture, drawing);
            if (parser.isSet("referencia"))
                drawReferenceLabel(picture, drawing);
            if (parser.isSet("superficie"))
                drawAreaLabel(picture, drawing);
        }
        const QString value = parser.value("o");
        // A lone "-" has no extension to choose a format from, so the name vista.png is given in
        // its place.
        const OutputTarget output(value, value == "-" ? "vista.png" : value);
        savePicture(picture.image(), fromStd(output.path()));
        // Comes after savePicture, which throws on failure, so an incomplete picture is not
        // delivered.
        output.deliver();
        // Both objects are moved from here on, so nothing after these two calls may read them.
        leaveToExit(std::move(document));
        leaveToExit(std::move(table));
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
