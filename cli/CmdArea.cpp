/*
 * Computes the area of one polygon given on the command line and prints it to standard output.
 * Usage is checked first; runOnCoordinates then hands over a ParcelEntry, fillAreaBox writes the
 * area into its ESup text, and that text is what gets printed.
 */
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/LocaleNumbers.h"
#include "cli/ReportedRun.h"
#include "cli/StandardStreams.h"
#include "parcel/EntryOps.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "preview/StdText.h"

namespace linderia::cli {

int runArea(const QStringList& arguments)
{
    const CommandUsage usage{
        "area",
        "Uso: linderia-cli area (--coords FILE | --x FILE --y FILE | --desde FILE [--capa NOMBRE] "
        "[--elemento N] [--huso ZONA])"};
    QCommandLineParser parser;
    parser.setApplicationDescription("Calcula el área del polígono, como el botón \"Cal. Área\".");
    addHelpOption(parser);
    addCoordinateOptions(parser);
    addProjectionZoneOption(parser);
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
        return usageError(problem, usage);

    return runOnCoordinates(parser, [&](ParcelEntry& entry) {
        CliDialogs dialogs;
        // Success is read from the box itself: if ESup still holds the text it had before the
        // call, no area was written, so the run counts as Stopped and prints nothing.
        const std::string before = entry.ESup;
        fillAreaBox(entry, localeSettings(), dialogs);
        if (entry.ESup == before)
            return Outcome::Stopped;
        printOut(fromStd(entry.ESup) + "\n");
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
