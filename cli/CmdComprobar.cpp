/*
 * Checks a set of GML files together, optionally against a map of neighbouring parcels, and turns
 * the findings into text lines or one JSON object. Options are validated first, then the map is
 * read, then one call to checkGmlFiles covers the whole set, so that findings can span files. The
 * findings go to standard output and the summary to standard error, which keeps the former fit for
 * another program to read. The exit code is settled last, from the unreadable flag and the number
 * of errors.
 */
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "check/CheckSummary.h"
#include "check/FileCheck.h"
#include "check/NeighbourMap.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "cli/StandardStreams.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"

namespace linderia::cli {

namespace {

QString findingLine(const check::Finding& finding)
{
    // Five columns in a fixed order. An empty text still takes its place between tabs, so a
    // finding without a parcel keeps its message in the fifth column.
    return QStringList{check::severityLabel(finding.severity), fromStd(finding.file),
                       fromStd(finding.parcel), fromStd(check::placeText(finding)),
                       fromStd(finding.message)}
        .join('\t');
}

// A finding at `level`, the depth of the report's list of findings.
std::string findingObject(const check::Finding& finding, int level)
{
    JsonMembers members{
        {"gravedad", jsonString(check::severityLabel(finding.severity))},
        {"archivo", jsonString(finding.file)},
        {"parcela", jsonString(finding.parcel)},
        {"mensaje", jsonString(finding.message)},
    };
    // From here on a member is added just when the finding carries that value. Readers of the JSON
    // must therefore expect a key such as "linea" to be absent, not null or zero.
    if (finding.line)
        members["linea"] = jsonNumber(*finding.line);
    if (finding.vertex)
        members["vertice"] = jsonNumber(*finding.vertex);
    if (finding.position) {
        members["x"] = jsonNumber(finding.position->x);
        members["y"] = jsonNumber(finding.position->y);
    }
    // Two decimals: square metres and metres as a surveyor reads them.
    auto twoDecimals = [](double value) { return std::round(value * 100) / 100; };
    // Area and distance are rounded, while x and y above keep their full value: an area of
    // 1600.456 becomes 160045.6, then 160046, and is written as 1600.46.
    if (finding.area)
        members["area"] = jsonNumber(twoDecimals(*finding.area));
    if (finding.distance)
        members["distancia"] = jsonNumber(twoDecimals(*finding.distance));
    return jsonObject(members, level);
}

QString jsonReport(const std::vector<check::Finding>& findings)
{
    // The levels passed down follow the nesting: 0 for the report, 1 for its list and 2 for a
    // finding in it. With no findings the list is empty but "hallazgos" is still written.
    std::vector<std::string> list;
    for (const check::Finding& finding : findings)
        list.push_back(findingObject(finding, 2));
    const JsonMembers report{{"resumen", jsonString(check::checkSummary(findings))},
                             {"hallazgos", jsonList(list, 1)}};
    return fromStd(jsonObject(report, 0) + "\n");
}

}  // namespace

int runComprobar(const QStringList& arguments)
{
    const CommandUsage usage{"comprobar",
                             "Uso: linderia-cli comprobar [--json] [--vecinas MUNICIPIO.gml "
                             "[--tolerancia METROS]] FILE.gml..."};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Comprueba archivos GML de parcelas con las reglas que aplica el Catastro al recibirlos, "
        "sin conexión.\n"
        "Los archivos se comprueban juntos: gml:id y referencias repetidas, un mismo sistema de "
        "referencia\n"
        "y parcelas que se solapan, también entre archivos distintos.\n"
        "Escribe un hallazgo por línea: gravedad, archivo, parcela, vértice y mensaje, separados "
        "por\n"
        "tabuladores; el resumen va a la salida de errores. \"Error\": el Catastro rechazará el "
        "archivo;\n"
        "\"Aviso\": conviene revisarlo.\n"
        "Con --vecinas, compara además cada parcela con el mapa del municipio descargado del "
        "Catastro:\n"
        "solapes con las parcelas vecinas, franjas sin parcela más estrechas que la tolerancia y, "
        "si la\n"
        "parcela ya figura en el mapa, el cambio de superficie y el mayor desplazamiento del "
        "lindero.\n"
        "Salida: 0 sin errores (puede haber avisos), 1 con algún error, 2 si algún archivo no se "
        "puede leer\n"
        "(los demás se comprueban igualmente), 64 uso incorrecto.");
    addHelpOption(parser);
    parser.addOption(
        {"json",
         "Escribe el resultado en JSON: {\"resumen\", \"hallazgos\": [{\"gravedad\", "
         "\"archivo\", \"parcela\", \"linea\", \"vertice\", \"x\", \"y\", \"area\", \"distancia\", "
         "\"mensaje\"}]}."});
    parser.addOption(
        {"vecinas",
         "Mapa de parcelas del municipio (GML descargado del Catastro) con el que se comparan.",
         "MUNICIPIO.gml"});
    parser.addOption(
        {"tolerancia",
         "Con --vecinas, anchura en metros por debajo de la cual una franja entre parcelas es un "
         "hueco (0.5 si no se indica).",
         "METROS"});
    parser.addPositionalArgument("FILE.gml", "Archivos GML que se comprueban juntos.",
                                 "FILE.gml...");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError("indique al menos un archivo GML", usage);
    check::NeighbourOptions neighbours;
    if (parser.isSet("tolerancia")) {
        // Without a map there is nothing to measure gaps against, so the option alone is refused
        // instead of being ignored.
        if (!parser.isSet("vecinas"))
            return usageError("--tolerancia va con --vecinas", usage);
        bool number = false;
        // A decimal comma, as Spanish settings write it, reads as a point.
        neighbours.tolerance = parser.value("tolerancia").replace(',', '.').toDouble(&number);
        if (!number || !std::isfinite(neighbours.tolerance) || neighbours.tolerance <= 0 ||
            neighbours.tolerance > 100)
            return usageError("--tolerancia toma metros, un número mayor que 0 y hasta 100", usage);
    }
    // Declared outside the block below because neighbours keeps a pointer to it, which has to stay
    // valid until checkGmlFiles has returned.
    check::NeighbourMap map;
    if (parser.isSet("vecinas")) {
        const QString mapPath = parser.value("vecinas");
        try {
            map = check::readNeighbourMap(toStd(mapPath), toStd(QFileInfo(mapPath).fileName()));
        } catch (const PlatformError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return kExitFailed;
        }
        neighbours.map = &map;
    }

    std::vector<check::FileToCheck> toCheck;
    // The path serves both as the file to open and as the name shown in findings, so two files
    // with the same name in different folders can be told apart.
    for (const QString& file : files)
        toCheck.push_back({toStd(file), toStd(file)});
    check::FilesCheck result;
    // An exception here ends the run before any finding or summary is written, so standard output
    // stays empty, even with --json.
    try {
        result = check::checkGmlFiles(toCheck, neighbours);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", failureText(error).c_str());
        return kExitFailed;
    }
    const std::vector<check::Finding>& findings = result.findings;

    if (parser.isSet("json")) {
        printOut(jsonReport(findings));
    } else {
        for (const check::Finding& finding : findings)
            printOut(findingLine(finding) + '\n');
    }
    std::fprintf(stderr, "%s\n", check::checkSummary(findings).c_str());
    // Tested before the errors are counted: when one file cannot be read and another has errors,
    // the run ends with kExitFailed, not kExitStopped. Warnings alone give kExitOk.
    if (result.unreadable)
        return kExitFailed;
    return check::countOf(findings, check::Severity::Error) > 0 ? kExitStopped : kExitOk;
}

}  // namespace linderia::cli
