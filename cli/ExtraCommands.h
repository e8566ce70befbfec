#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "geo/BoundaryImport.h"
#include "parcel/Errors.h"
#include "parcel/Result.h"
#include "sys/Library.h"

namespace linderia::cli {

// The commands of linderia-cli that need Qt Gui or GDAL, built apart as two modules that the
// program loads only when one of their commands runs: Qt Gui brings some thirty libraries and
// GDAL about a hundred and twenty, and loading them at every start costs more than crear or dxf
// themselves. Each command loads only the module it needs, so that vista never pays for GDAL nor
// importar for Qt Gui; vista --desde loads both. The modules are built from the same sources as
// the program; the tables below are all that crosses between them.

// Why a module's importBoundary gave no ring. Nothing is thrown across a module's boundary: the
// module answers with the message, and whether no ring could be taken (the command stops) or
// the file could not be read (a platform error), and the calling side ends the command so.
struct BoundaryRefusal {
    std::string text;
    bool platformError = false;
};
using BoundaryAnswer = Result<geo::BoundaryCandidate, BoundaryRefusal>;

// importBoundary across a module's boundary, for --desde in any command.
using BoundaryImport = BoundaryAnswer (*)(const QCommandLineParser& parser, const QString& path,
                                          const std::string& zone);

// The ring of a module's answer, or why none can be taken; throws PlatformError, on the calling
// side of the boundary, when the module could not read the file.
inline Result<geo::BoundaryCandidate> ringOf(BoundaryAnswer answer)
{
    if (answer)
        return std::move(*answer);
    if (answer.problem().platformError)
        throw PlatformError(answer.problem().text);
    return Problem{answer.problem().text};
}

// The module that draws (linderia-cli-gui.so): Qt Gui, the previews, the neighbour map and the
// parcel sheet.
struct GuiCommands {
    // programVersion() of the module's build: a module left from another version is refused.
    // First in every table, so that it can be read before trusting the rest.
    const char* version;
    // The application object of a command that draws text (vista, informe): a QGuiApplication.
    QCoreApplication* (*newGuiApplication)(int& argc, char** argv);
    int (*runVista)(const QStringList& arguments);
    // Gives the module the program's importBoundary, which loads the GDAL module only when
    // vista is given --desde.
    void (*useBoundaryImport)(BoundaryImport importBoundary);
    int (*runInforme)(const QStringList& arguments);
};

// The module that reads and writes GIS files (linderia-cli-gdal.so).
struct GdalCommands {
    const char* version;  // as in GuiCommands
    int (*runImportar)(const QStringList& arguments);
    int (*runExportar)(const QStringList& arguments);
    BoundaryImport importBoundary;
};

// The modules' file names and the one symbol each exports, a function returning its table.
inline constexpr const char* kGuiModuleName = "linderia-cli-gui" LINDERIA_MODULE_SUFFIX;
inline constexpr const char* kGuiModuleEntry = "linderia_cli_gui_commands";
using GuiModuleEntry = const GuiCommands* (*)();
inline constexpr const char* kGdalModuleName = "linderia-cli-gdal" LINDERIA_MODULE_SUFFIX;
inline constexpr const char* kGdalModuleEntry = "linderia_cli_gdal_commands";
using GdalModuleEntry = const GdalCommands* (*)();

// A module's table, loaded on first use from the program's own installation (never from the
// working directory or a search path). Throw PlatformError when the module is missing, does not
// load or is of another version.
const GuiCommands& guiCommands();
const GdalCommands& gdalCommands();

}  // namespace linderia::cli
