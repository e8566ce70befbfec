#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "check/CheckSummary.h"
#include "check/GmlCheck.h"
#include "check/GmlSource.h"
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
    const QString usage = "Uso: linderia-cli comprobar [--json] FILE.gml...";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Comprueba archivos GML de parcelas con las reglas que aplica el Catastro al recibirlos, sin conexión.\n"
        "Los archivos se comprueban juntos: gml:id y referencias repetidas, un mismo sistema de referencia\n"
        "y parcelas que se solapan, también entre archivos distintos.\n"
        "Escribe un hallazgo por línea: gravedad, archivo, parcela, vértice y mensaje, separados por\n"
        "tabuladores; el resumen va a la salida de errores. \"Error\": el Catastro rechazará el archivo;\n"
        "\"Aviso\": conviene revisarlo.\n"
        "Salida: 0 sin errores (puede haber avisos), 1 con algún error, 2 si algún archivo no se puede leer\n"
        "(los demás se comprueban igualmente), 64 uso incorrecto.");
    parser.addHelpOption();
    parser.addOption({"json", "Escribe el resultado en JSON: {\"resumen\", \"hallazgos\": [{\"gravedad\", "
                              "\"archivo\", \"parcela\", \"vertice\", \"x\", \"y\", \"mensaje\"}]}."});
    parser.addPositionalArgument("FILE.gml", "Archivos GML que se comprueban juntos.", "FILE.gml...");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return usageError("indique al menos un archivo GML", usage);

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
        const std::vector<check::Finding> found = check::checkGml(sources);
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
