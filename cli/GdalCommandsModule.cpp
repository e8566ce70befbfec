// The GDAL module's side: its table, and the reading of --desde that needs GDAL. Its commands
// (importar, exportar) are built from their own files.

#include <exception>
#include <optional>

#include "cli/CliDialogs.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"
#include "preview/StdText.h"

namespace linderia::cli {

Result<geo::BoundaryCandidate> importBoundary(const QCommandLineParser& parser, const QString& path,
                                              const std::string& zone)
{
    const geo::BoundaryFile file = geo::readBoundaries(toStd(path), zone);
    std::optional<std::string> capa;
    if (parser.isSet("capa"))
        capa = toStd(parser.value("capa"));
    // The command checked the number before it started.
    const Result<std::optional<int>> elemento = elementOption(parser);
    Result<geo::BoundaryCandidate> picked = geo::pickBoundary(
        file, capa, elemento ? *elemento : std::nullopt, "; indique cuál se toma con --elemento N");
    if (picked) {
        CliDialogs dialogs;
        geo::tellBoundaryNotices(file, *picked, dialogs);
    }
    return picked;
}

namespace {

// importBoundary as the other binaries call it: whatever ends it comes back as a value.
BoundaryAnswer answerBoundary(const QCommandLineParser& parser, const QString& path,
                              const std::string& zone)
{
    try {
        Result<geo::BoundaryCandidate> ring = importBoundary(parser, path, zone);
        if (!ring)
            return BoundaryRefusal{ring.problem().text, false};
        return std::move(*ring);
    } catch (const std::exception& error) {
        return BoundaryRefusal{failureText(error), true};
    }
}

}  // namespace

}  // namespace linderia::cli

extern "C" __attribute__((visibility("default"))) const linderia::cli::GdalCommands*
linderia_cli_gdal_commands()
{
    static const linderia::cli::GdalCommands commands{
        linderia::programVersion(), linderia::cli::runImportar, linderia::cli::runExportar,
        linderia::cli::answerBoundary};
    return &commands;
}
