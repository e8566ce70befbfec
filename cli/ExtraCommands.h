#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "geo/BoundaryImport.h"

namespace linderia::cli {

// The commands of linderia-cli that need GDAL or Qt Gui, built apart as a module
// (linderia-cli-extra.so) that the program loads only when one of them runs: GDAL brings about
// a hundred and twenty libraries and Qt Gui thirty more, and loading them at every start costs
// more than crear or dxf themselves. The module is built from the same sources as the program;
// the table below is all that crosses between them.
struct ExtraCommands {
    // programVersion() of the module's build: a module left from another version is refused.
    const char* version;
    // The application object of a command that draws text (vista): a QGuiApplication.
    QCoreApplication* (*newGuiApplication)(int& argc, char** argv);
    int (*runImportar)(const QStringList& arguments);
    int (*runExportar)(const QStringList& arguments);
    int (*runVista)(const QStringList& arguments);
    // importBoundary, for --desde in any command.
    geo::BoundaryCandidate (*importBoundary)(const QCommandLineParser& parser, const QString& path,
                                             const std::string& huso);
};

// The module's file name and the one symbol it exports, a function returning its table.
inline constexpr const char* kExtraModuleName = "linderia-cli-extra.so";
inline constexpr const char* kExtraModuleEntry = "linderia_cli_extra_commands";
using ExtraModuleEntry = const ExtraCommands* (*)();

// The module's table, loaded on first use from the program's own installation (never from the
// working directory or a search path). Throws PlatformError when the module is missing or does
// not load.
const ExtraCommands& extraCommands();

}  // namespace linderia::cli
