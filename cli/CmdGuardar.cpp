/*
 * Saves the coordinates given on the command line to a text file. After the usage checks,
 * runOnCoordinates supplies the ParcelEntry, and guardaCoordenadas writes it to the path that the
 * dialogs object holds.
 */
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "io/CoordCommands.h"
#include "parcel/ParcelEntry.h"
#include "preview/StdText.h"

namespace linderia::cli {

int runGuardar(const QStringList& arguments)
{
    const CommandUsage usage{
        "guardar",
        "Uso: linderia-cli guardar (--coords FILE | --x FILE --y FILE | --desde FILE) -o OUT.txt"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Guarda las coordenadas en un archivo de texto, como el botón \"Guardar\".");
    addHelpOption(parser);
    addCoordinateOptions(parser);
    addProjectionZoneOption(parser);
    parser.addOption(
        {{"o", "output"}, "Archivo de texto que se escribe (- la salida estándar).", "OUT"});
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
        return usageError(problem, usage);

    return runOnCoordinates(parser, [&](ParcelEntry& entry) {
        CliDialogs dialogs;
        const OutputTarget output(parser.value("o"), "coordenadas.txt");
        // guardaCoordenadas is given no path, so this answer has to be set before the call. What
        // it returns goes through deliverIfDone, which lets a save that was not completed end the
        // run with its own outcome.
        dialogs.fileAnswer = output.path();
        return output.deliverIfDone(guardaCoordenadas(entry, dialogs));
    });
}

}  // namespace linderia::cli
