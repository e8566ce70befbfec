#include <QCoreApplication>
#include <fstream>
#include <sstream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "gml/DataFiles.h"
#include "gml/GmlMerge.h"
#include "parcel/Errors.h"
#include "sys/Files.h"

namespace linderia::cli {
namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(sys::pathOf(path), std::ios::binary);
    if (!in)
        throw PlatformError("No se puede abrir el archivo " + path + ".");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw PlatformError("No se puede leer el archivo " + path + ".");
    return text.str();
}

// The grouping template's text: the --plantilla file, which must be readable, or the installed
// one, which counts as not loaded when it is not found, as in the windows.
std::optional<std::string> groupTemplate(const QCommandLineParser& parser)
{
    if (parser.isSet("plantilla"))
        return readText(toStd(parser.value("plantilla")));
    const auto path =
        findDataFile(kGroupTemplateName, toStd(QCoreApplication::applicationDirPath()));
    if (!path)
        return std::nullopt;
    return readText(*path);
}

}  // namespace

int runAgrupar(const QStringList& arguments)
{
    const QString usage = "Uso: linderia-cli agrupar (--unica NOMBRE | --coleccion) "
                          "[--plantilla FILE] -o OUT.gml IN1.gml IN2.gml ...";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Agrupa varios GML en uno, como el botón \"Agrupar GMLs\": como una única parcela con el "
        "nombre dado o como una colección de parcelas.");
    parser.addHelpOption();
    parser.addOption({"unica", "Una única parcela con este nombre/referencia.", "NOMBRE"});
    parser.addOption({"coleccion", "Una colección con todas las parcelas."});
    parser.addOption(
        {"plantilla", "Plantilla de agrupación en lugar de BASE_MULTIPLE.XML.", "FILE"});
    parser.addOption(
        {{"o", "output"}, "Archivo GML que se escribe (- la salida estándar).", "OUT"});
    parser.addPositionalArgument("IN.gml", "Archivos GML que se agrupan, en orden.", "IN.gml...");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (parser.isSet("unica") == parser.isSet("coleccion"))
        return usageError("indique --unica NOMBRE o bien --coleccion", usage);
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);

    return runReported([&] {
        std::vector<std::string> archivos;
        for (const QString& file : parser.positionalArguments())
            archivos.push_back(toStd(file));
        CliDialogs dialogs;
        dialogs.yesNoAnswer = parser.isSet("unica");
        dialogs.nameAnswer = toStd(parser.value("unica"));
        const OutputTarget output(parser.value("o"), "agrupado.gml");
        dialogs.fileAnswer = output.path();
        return output.deliverIfDone(
            agrupaGMLs(archivos, groupTemplate(parser), localeSettings(), dialogs));
    });
}

}  // namespace linderia::cli
