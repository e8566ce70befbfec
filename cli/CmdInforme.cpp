/*
 * Produces the PDF sheet of one or more parcels, with the result of the check on them. Everything
 * is gathered in a report::SheetRequest: sheetOfFiles fills it from GML files, sheetOfCoordinates
 * from a single set of coordinates, and writeParcelSheet then draws it. The check must run before
 * the drawing, because its findings, or the reason it could not be made, are part of the request.
 * A neighbour map, when given, serves both the check and the sheet.
 */
#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "check/CheckSummary.h"
#include "check/FileCheck.h"
#include "check/GmlCheck.h"
#include "check/NeighbourMap.h"
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/LocaleNumbers.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "cli/TemplateOption.h"
#include "gml/DataFiles.h"
#include "gml/GmlWriter.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "preview/StdText.h"
#include "report/ParcelSheet.h"

namespace linderia::cli {

namespace {

// The name the check gives the parcel of the coordinate options, which has no file yet.
constexpr const char* kCoordinatesName = "(coordenadas)";

// The parcel of the coordinate options and the check of the GML "crear" would write for it;
// Stopped, after its message, when --desde gives no ring to take.
Outcome sheetOfCoordinates(const QCommandLineParser& parser, report::SheetRequest& request,
                           const check::NeighbourOptions& neighbours)
{
    Result<ParcelEntry> options = entryFromOptions(parser);
    if (!options)
        return stopWith(options.problem());
    ParcelEntry& entry = *options;
    entry.kind = parser.isSet("local") ? ReferenceKind::Local : ReferenceKind::Cadastral;
    // One set of number settings for both uses, so the sheet and the GML draft read the typed area
    // and coordinates in the same way.
    const NumberSettings settings = localeSettings();
    // Added before the check is tried, so the parcel is in the request even when one of the steps
    // below gives up.
    request.parcels.push_back(report::sheetParcelFromEntry(entry, settings));
    // As the previews do: a template not found, or what stops the writer or the check, leaves
    // the sheet without a verdict, and the sheet says why.
    try {
        xml::Document plantilla;
        loadTemplate(plantilla, parser, kSingleTemplateName);
        const GmlDraft draft = borradorGML(entry, plantilla, settings);
        if (!draft) {
            // Still Done: a missing draft takes away the verdict, not the sheet. The text set here
            // is what tells this case from a check that ran and found nothing, since findings is
            // empty in both.
            request.notChecked = draft.problem().text;
            return Outcome::Done;
        }
        // The draft is checked from memory and no GML file is written. The made-up name stands
        // where a file name would be.
        request.findings = check::checkGml({{kCoordinatesName, *draft}}, neighbours);
    } catch (const PlatformError& error) {
        // PlatformError alone is turned into a note on the sheet; an exception of another type
        // leaves this function and stops the run.
        request.notChecked = error.what();
    }
    return Outcome::Done;
}

// The parcels of the GML files and their check together, each file named by its file name.
void sheetOfFiles(const QStringList& paths, report::SheetRequest& request,
                  const check::NeighbourOptions& neighbours)
{
    std::vector<check::FileToCheck> files;
    for (const QString& path : paths) {
        // The same short name goes to the sheet's parcels and to the check, so both speak of a
        // file in the same way, without its folder.
        const std::string name = toStd(QFileInfo(path).fileName());
        for (report::SheetParcel& parcel : report::readSheetParcels(toStd(path), name))
            request.parcels.push_back(std::move(parcel));
        files.push_back({toStd(path), name});
    }
    // Called once after the loop, with the whole list, so that parcels from different files are
    // compared with one another.
    request.findings = check::checkGmlFiles(files, neighbours).findings;
}

}  // namespace

int runInforme(const QStringList& arguments)
{
    const CommandUsage usage{
        "informe",
        "Uso: linderia-cli informe [--vecinas MUNICIPIO.gml] [--tecnico \"NOMBRE, COLEGIADO\"] "
        "-o HOJA.pdf PARCELA.gml...\n"
        "     linderia-cli informe --ref REF [--local] --sup AREA [--huso ZONA] "
        "(--coords FILE | --x FILE --y FILE | --desde FILE [--capa NOMBRE] [--elemento N]) "
        "[--vecinas MUNICIPIO.gml] [--tecnico \"NOMBRE, COLEGIADO\"] -o HOJA.pdf"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Escribe la hoja de la parcela en PDF (A4) para presentarla junto al GML: el plano a "
        "escala\n"
        "con los vértices numerados, el listado de coordenadas y longitudes de los lados, las "
        "superficies\n"
        "calculada y declarada, el perímetro, el centroide, el sistema de referencia y el "
        "resultado de la\n"
        "comprobación. Con varias parcelas (una agrupación), primero un plano de conjunto y luego "
        "una hoja\n"
        "de cada una. Con --vecinas, dibuja las parcelas vecinas del mapa del municipio y compara "
        "con ellas.");
    addHelpOption(parser);
    parser.addOption({"ref", "Referencia de la parcela.", "REF"});
    parser.addOption({"local", "Nueva/Otra Referencia (referencia local)."});
    parser.addOption({"sup", "Superficie declarada en metros cuadrados.", "AREA"});
    parser.addOption({"huso", "Huso UTM (28, 29, 30 o 31).", "ZONA", "30"});
    addCoordinateOptions(parser);
    parser.addOption({"plantilla", "Plantilla de parcela en lugar de BASE_PARCELAS.XML.", "FILE"});
    parser.addOption({"vecinas",
                      "Mapa de parcelas del municipio (GML descargado del Catastro) que se "
                      "dibuja y con el que se comparan.",
                      "MUNICIPIO.gml"});
    parser.addOption({"tecnico", "Técnico que firma la hoja: nombre y nº de colegiado.", "NOMBRE"});
    parser.addOption({{"o", "output"}, "Hoja PDF que se escribe (- la salida estándar).", "OUT"});
    parser.addPositionalArgument("PARCELA.gml", "Archivos GML de las parcelas.",
                                 "[PARCELA.gml...]");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    const QStringList files = parser.positionalArguments();
    // One of these four is enough to choose coordinates, even if the set is incomplete: with --x
    // alone the run takes the coordinate branch, where coordinateUsageProblem judges the
    // combination, and is not told that GML files are missing.
    const bool fromCoordinates =
        parser.isSet("coords") || parser.isSet("x") || parser.isSet("y") || parser.isSet("desde");
    if (!fromCoordinates) {
        if (files.isEmpty())
            return usageError("indique archivos GML o las coordenadas (--coords, --x y --y, o "
                              "--desde)",
                              usage);
        // The files carry their own references and areas, so these options are refused there, not
        // silently dropped.
        if (parser.isSet("ref") || parser.isSet("sup") || parser.isSet("local"))
            return usageError("--ref, --sup y --local van con las coordenadas, no con archivos GML",
                              usage);
    } else {
        if (!parser.isSet("ref") || !parser.isSet("sup"))
            return usageError("con coordenadas faltan --ref o --sup", usage);
        if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
            return usageError(problem, usage);
    }

    return runReported([&] {
        report::SheetRequest request;
        request.date = QDate::currentDate();
        request.technician = toStd(parser.value("tecnico"));
        // The check and the request both hold pointers to this map, so it is declared at this
        // level and not inside the block below: it has to live until writeParcelSheet has
        // finished.
        check::NeighbourMap map;
        check::NeighbourOptions neighbours;
        if (parser.isSet("vecinas")) {
            const QString mapPath = parser.value("vecinas");
            map = check::readNeighbourMap(toStd(mapPath), toStd(QFileInfo(mapPath).fileName()));
            neighbours.map = &map;
            request.neighbours = &map;
        }
        if (fromCoordinates) {
            // stopWith has already dealt with the message inside sheetOfCoordinates, so nothing
            // more is said here, and no output target has been made yet.
            if (sheetOfCoordinates(parser, request, neighbours) != Outcome::Done)
                return Outcome::Stopped;
        } else {
            sheetOfFiles(files, request, neighbours);
        }
        const QString value = parser.value("o");
        // For "-" the value is no file name, so "hoja.pdf" is given as the name; otherwise the
        // path typed by the user is passed as both arguments.
        const OutputTarget output(value, value == "-" ? "hoja.pdf" : value);
        const int pages = report::writeParcelSheet(request, output.path());
        output.deliver();
        // notChecked has to be looked at first. When it is set the findings are empty, and a
        // summary of them would read as though the check had been made.
        const std::string verdict = request.notChecked
                                        ? "no se puede comprobar: " + *request.notChecked
                                        : check::checkSummary(request.findings);
        CliDialogs().message("Hoja de " + std::to_string(pages) +
                             (pages == 1 ? " página" : " páginas") + "; comprobación: " + verdict);
        // Done even when the findings include errors: the outcome tells whether the sheet was
        // written, and the verdict is in the message. The "comprobar" command is the one whose
        // exit code depends on the errors found.
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
