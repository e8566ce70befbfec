// The GDAL module's side: its table, and the reading of --desde that needs GDAL. Its commands
// (importar, exportar) are built from their own files.

#include <optional>

#include "cli/CliDialogs.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/ExtraCommands.h"
#include "cli/ReportedRun.h"
#include "gml/BuildInfo.h"
#include "preview/StdText.h"

namespace linderia::cli {

geo::BoundaryCandidate importBoundary(const QCommandLineParser& parser, const QString& path,
                                      const std::string& zone)
{
    const geo::BoundaryFile file = geo::readBoundaries(toStd(path), zone);
    QString ignored;
    std::optional<std::string> capa;
    if (parser.isSet("capa"))
        capa = toStd(parser.value("capa"));
    std::string problem;
    const std::optional<geo::BoundaryCandidate> picked =
        geo::pickBoundary(file, capa, elementOption(parser, ignored), problem);
    if (!picked)
        throw CommandStopped(problem);
    CliDialogs dialogs;
    if (!file.proyeccion.empty())
        dialogs.message(file.proyeccion);
    if (!file.sinArea.empty())
        dialogs.message(file.sinArea);
    if (!picked->aviso.empty())
        dialogs.message(picked->aviso);
    return *picked;
}

}  // namespace linderia::cli

extern "C" __attribute__((visibility("default"))) const linderia::cli::GdalCommands*
linderia_cli_gdal_commands()
{
    static const linderia::cli::GdalCommands commands{
        linderia::programVersion(), linderia::cli::runImportar, linderia::cli::runExportar,
        linderia::cli::importBoundary};
    return &commands;
}
