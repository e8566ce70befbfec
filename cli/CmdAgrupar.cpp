/*
 * Runs the command that joins several GML files into one. Wrong usage is settled first and returns
 * its own exit code; the rest runs inside runReported(), which turns exceptions into messages and
 * exit codes. The grouping itself is agrupaGMLs(), which asks its questions through Dialogs, so
 * the options are laid down beforehand as the answers of a CliDialogs. The result goes to the path
 * that OutputTarget gives, and from there to standard output when -o is "-".
 */
#include <QCoreApplication>
#include <fstream>
#include <sstream>

#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/LocaleNumbers.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "gml/DataFiles.h"
#include "gml/GmlMerge.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"
#include "sys/Files.h"

namespace linderia::cli {
namespace {

std::string readText(const std::string& path)
{
    // Binary mode keeps the bytes as they stand in the file, line ends included. An empty file
    // gives an empty text and not an error.
    std::ifstream in(sys::pathOf(path), std::ios::binary);
    if (!in)
        throw PlatformError("No se puede abrir el " + namedFile(path) + ".");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw PlatformError("No se puede leer el " + namedFile(path) + ".");
    return text.str();
}

// The grouping template's text: the --plantilla file, which must be readable, or the installed
// one, which counts as not loaded when it is not found, as in the windows.
std::optional<std::string> groupTemplate(const QCommandLineParser& parser)
{
    // A file named by the user that cannot be opened throws, and the command ends with
    // kExitFailed. For the installed template just its absence gives nullopt, which is handed on
    // to agrupaGMLs(); one that is found but cannot be opened throws as well.
    if (parser.isSet("plantilla"))
        return readText(toStd(parser.value("plantilla")));
    const auto path =
        findDataFile(kGroupTemplateName, toStd(QCoreApplication::applicationDirPath()));
    if (!path)
        return std::nullopt;
    return readText(*path);
}

// The grouping's messages in the words of the command line: its files are the ones given, and
// a collection is --coleccion.
MergeWording commandLineWording(const std::string& firstFile)
{
    MergeWording wording;
    wording.firstFileWithoutParcel =
        "Error. El primer archivo, «" + firstFile +
        "», no contiene ninguna parcela: con --unica, la parcela agrupada toma sus datos del "
        "primer archivo. No se ha realizado ninguna acción.";
    wording.asCollectionHint =
        " Si deben ir en un mismo GML sin unirse, agrúpelos con --coleccion en lugar de --unica.";
    return wording;
}

}  // namespace

int runAgrupar(const QStringList& arguments)
{
    const CommandUsage usage{"agrupar", "Uso: linderia-cli agrupar (--unica NOMBRE | --coleccion) "
                                        "[--plantilla FILE] -o OUT.gml IN1.gml IN2.gml ..."};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Agrupa varios GML en uno, como el botón \"Agrupar GMLs\": como una única parcela con el "
        "nombre dado o como una colección de parcelas.");
    addHelpOption(parser);
    parser.addOption({"unica", "Una única parcela con este nombre/referencia.", "NOMBRE"});
    parser.addOption({"coleccion", "Una colección con todas las parcelas."});
    parser.addOption(
        {"plantilla", "Plantilla de agrupación en lugar de BASE_MULTIPLE.XML.", "FILE"});
    parser.addOption(
        {{"o", "output"}, "Archivo GML que se escribe (- la salida estándar).", "OUT"});
    parser.addPositionalArgument("IN.gml", "Archivos GML que se agrupan, en orden.", "IN.gml...");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    // Equal means both or neither were given; exactly one of the two ways of grouping has to be
    // chosen.
    if (parser.isSet("unica") == parser.isSet("coleccion"))
        return usageError("indique --unica NOMBRE o bien --coleccion", usage);
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    // isSet() is also true for an option given with an empty value, so --unica "" needs a test of
    // its own.
    if (parser.isSet("unica") && parser.value("unica").isEmpty())
        return usageError("--unica toma el nombre o la referencia de la parcela agrupada", usage);
    // This check also guarantees that archivos.front() below has an element to name.
    if (parser.positionalArguments().size() < 2)
        return usageError("indique al menos dos archivos GML que agrupar", usage);

    return runReported([&] {
        std::vector<std::string> archivos;
        for (const QString& file : parser.positionalArguments())
            archivos.push_back(toStd(file));
        CliDialogs dialogs;
        // The yes-or-no answer carries the choice between the two ways: yes with --unica, no with
        // --coleccion. With --coleccion the name is an empty text, not an absent answer.
        dialogs.yesNoAnswer = parser.isSet("unica");
        dialogs.nameAnswer = toStd(parser.value("unica"));
        // Made inside the body so that a failure to create the temporary folder is reported by
        // runReported(). It has to live until deliverIfDone() has copied the file, because the
        // folder goes with it.
        const OutputTarget output(parser.value("o"), "agrupado.gml");
        dialogs.fileAnswer = output.path();
        return output.deliverIfDone(agrupaGMLs(archivos, groupTemplate(parser), localeSettings(),
                                               dialogs, {}, commandLineWording(archivos.front())));
    });
}

}  // namespace linderia::cli
