// The Qt Gui module's side: its table, the application object vista draws with, and the reading
// of --desde handed over to the GDAL module through the program. Its command (vista) is built
// from its own file.

#include <QGuiApplication>

#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"

namespace linderia::cli {

namespace {

QCoreApplication* newGuiApplication(int& argc, char** argv)
{
    return new QGuiApplication(argc, argv);
}

// The program's importBoundary, given when it loads this module. This module never loads the
// GDAL module itself: the program alone knows where modules are and checks their version.
BoundaryImport programImportBoundary = nullptr;

void useBoundaryImport(BoundaryImport importBoundary)
{
    programImportBoundary = importBoundary;
}

}  // namespace

Result<geo::BoundaryCandidate> importBoundary(const QCommandLineParser& parser, const QString& path,
                                              const std::string& zone)
{
    if (!programImportBoundary)
        throw PlatformError("No se puede leer el " + namedFile(toStd(path)) +
                            ": linderia-cli no ha cargado el módulo " + kGdalModuleName + ".");
    return ringOf(programImportBoundary(parser, path, zone));
}

}  // namespace linderia::cli

extern "C" __attribute__((visibility("default"))) const linderia::cli::GuiCommands*
linderia_cli_gui_commands()
{
    static const linderia::cli::GuiCommands commands{
        linderia::programVersion(), linderia::cli::newGuiApplication, linderia::cli::runVista,
        linderia::cli::useBoundaryImport, linderia::cli::runInforme};
    return &commands;
}
