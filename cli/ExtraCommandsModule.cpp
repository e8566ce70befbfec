// The module's side of the extra commands: the table the program loads, and the commands and
// the --desde reading that need GDAL or Qt Gui.

#include <QGuiApplication>
#include <optional>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"

namespace linderia::cli {

namespace {

QCoreApplication* newGuiApplication(int& argc, char** argv)
{
    // QGuiApplication keeps the reference to argc, so argc and argv must outlive the object. The
    // caller receives the raw pointer.
    return new QGuiApplication(argc, argv);
}

void printErr(const std::string& text)
{
    CliDialogs().message(text);
}

}  // namespace

geo::BoundaryCandidate importBoundary(const QCommandLineParser& parser, const QString& path,
                                      const std::string& huso)
{
    const geo::BoundaryFile file = geo::readBoundaries(toStd(path), huso);
    QString ignored;
    std::optional<std::string> capa;
    if (parser.isSet("capa"))
        capa = toStd(parser.value("capa"));
    std::string problem;
    // An unset capa is passed as an empty optional, distinct from a layer with an empty name. The
    // option's problem text is dropped here because runImportar has already checked it for its own
    // command.
    const std::optional<geo::BoundaryCandidate> picked =
        geo::pickBoundary(file, capa, elementoOption(parser, ignored), problem);
    if (!picked)
        throw CommandStopped(problem);
    // Notices are shown only once a ring has been picked; a failed pick throws first.
    if (!file.proyeccion.empty())
        printErr(file.proyeccion);
    if (!picked->aviso.empty())
        printErr(picked->aviso);
    return *picked;
}

}  // namespace linderia::cli

extern "C" __attribute__((visibility("default"))) const linderia::cli::ExtraCommands*
linderia_cli_extra_commands()
{
    // Static, so the returned pointer stays valid after the call.
    static const linderia::cli::ExtraCommands commands{
        linderia::programVersion(), linderia::cli::newGuiApplication,
        linderia::cli::runImportar, linderia::cli::runExportar,
        linderia::cli::runVista,    linderia::cli::importBoundary};
    return &commands;
}
