#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "check/CheckSummary.h"
#include "check/GmlCheck.h"
#include "check/GmlSource.h"
#include "check/NeighbourMap.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "parcel/Errors.h"

namespace linderia::cli {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

QString findingLine(const check::Finding& finding)
{
    return QStringList{check::severityLabel(finding.severity), fromStd(finding.file), fromStd(finding.parcel),
                       fromStd(check::placeText(finding)), fromStd(finding.message)}
               .join('\t');
}

// Square metres and metres are given to the centimetre.
double centimetres(double value)
{
    return std::round(value * 100) / 100;
}

QJsonObject findingObject(const check::Finding& finding)
{
    QJsonObject object{
        {"gravedad", check::severityLabel(finding.severity)},
        {"archivo", fromStd(finding.file)},
        {"parcela", fromStd(finding.parcel)},
        {"mensaje", fromStd(finding.message)},
    };
    if (finding.vertex)
        object["vertice"] = *finding.vertex;
    if (finding.position) {
        object["x"] = finding.position->x;
        object["y"] = finding.position->y;
    }
    if (finding.line)
        object["linea"] = *finding.line;
    if (finding.area)
        object["area"] = centimetres(*finding.area);
    if (finding.distance)
        object["distancia"] = centimetres(*finding.distance);
    return object;
}

QString jsonReport(const std::vector<check::Finding>& findings)
{
    QJsonArray list;
    for (const check::Finding& finding : findings)
        list.append(findingObject(finding));
    const QJsonObject report{{"resumen", fromStd(check::checkSummary(findings))}, {"hallazgos", list}};
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}

// The findings in the order the files were named, those of an unreadable file at its place.
void orderByArguments(const QStringList& files, std::vector<check::Finding>& findings)
{
    auto indexOf = [&](const check::Finding& finding) { return files.indexOf(fromStd(finding.file)); };
    std::stable_sort(findings.begin(), findings.end(),
                     [&](const check::Finding& a, const check::Finding& b) { return indexOf(a) < indexOf(b); });
}

}  // namespace

int runComprobar(const QStringList& arguments)
{
    const QString usage =
        "Uso: linderia-cli comprobar [--json] [--vecinas MUNICIPIO.gml [--tolerancia METROS]] FILE.gml...";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Comprueba archivos GML de parcelas con las reglas que aplica el Catastro al recibirlos, sin conexión.\n"
        "Los archivos se comprueban juntos: gml:id y referencias repetidas, un mismo sistema de referencia\n"
        "y parcelas que se solapan, también entre archivos distintos.\n"
        "Escribe un hallazgo por línea: gravedad, archivo, parcela, vértice y mensaje, separados por\n"
        "tabuladores; el resumen va a la salida de errores. \"Error\": el Catastro rechazará el archivo;\n"
        "\"Aviso\": conviene revisarlo.\n"
        "Con --vecinas, compara además cada parcela con el mapa del municipio descargado del Catastro:\n"
        "solapes con las parcelas vecinas, franjas sin parcela más estrechas que la tolerancia y, si la\n"
        "parcela ya figura en el mapa, el cambio de superficie y el mayor desplazamiento del lindero.\n"
        "Salida: 0 sin errores (puede haber avisos), 1 con algún error, 2 si algún archivo no se puede leer\n"
        "(los demás se comprueban igualmente), 64 uso incorrecto.");
    parser.addHelpOption();
    parser.addOption({"json", "Escribe el resultado en JSON: {\"resumen\", \"hallazgos\": [{\"gravedad\", "
                              "\"archivo\", \"parcela\", \"vertice\", \"x\", \"y\", \"linea\", \"area\", "
                              "\"distancia\", "
                              "\"mensaje\"}]}."});
    parser.addOption({"vecinas",
                      "Mapa de parcelas del municipio (GML descargado del Catastro) con el que se comparan.",
                      "MUNICIPIO.gml"});
    parser.addOption({"tolerancia",
                      "Con --vecinas, anchura en metros por debajo de la cual una franja entre parcelas es un "
                      "hueco (0.5 si no se indica).",
                      "METROS"});
    parser.addPositionalArgument("FILE.gml", "Archivos GML que se comprueban juntos.", "FILE.gml...");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError("give at least one GML file", usage);
    check::NeighbourOptions neighbours;
    if (parser.isSet("tolerancia")) {
        if (!parser.isSet("vecinas"))
            return usageError("--tolerancia needs --vecinas", usage);
        bool number = false;
        // A decimal comma, as Spanish settings write it, reads as a point.
        neighbours.tolerance = parser.value("tolerancia").replace(',', '.').toDouble(&number);
        if (!number || !std::isfinite(neighbours.tolerance) || neighbours.tolerance <= 0 ||
            neighbours.tolerance > 100)
            return usageError("--tolerancia takes metres, a number above 0 and up to 100", usage);
    }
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

    std::vector<check::GmlSource> sources;
    std::vector<check::Finding> findings;
    bool unreadable = false;
    for (const QString& file : files) {
        try {
            sources.push_back(check::readGmlSource(toStd(file)));
        } catch (const PlatformError& error) {
            findings.push_back(check::makeFinding(check::Severity::Error, {toStd(file), {}}, error.what()));
            unreadable = true;
        }
    }
    try {
        const std::vector<check::Finding> found = check::checkGml(sources, neighbours);
        findings.insert(findings.end(), found.begin(), found.end());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kExitFailed;
    }
    orderByArguments(files, findings);

    if (parser.isSet("json")) {
        printOut(jsonReport(findings));
    } else {
        for (const check::Finding& finding : findings)
            printOut(findingLine(finding) + '\n');
    }
    std::fprintf(stderr, "%s\n", check::checkSummary(findings).c_str());
    if (unreadable)
        return kExitFailed;
    return check::countOf(findings, check::Severity::Error) > 0 ? kExitStopped : kExitOk;
}

}  // namespace linderia::cli
