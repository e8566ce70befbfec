// The program's side of the commands built as modules: loads a module on first use and forwards
// to it.

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"
#include "parcel/Errors.h"
#include "sys/Files.h"
#include "sys/Library.h"

namespace linderia::cli {

namespace {

// The path of the module `name`: at its installed place relative to the program, which a build
// tree mirrors, so that an installation under any prefix loads its own modules. Found from the
// running program's own file, as Qt finds the program's folder, since vista needs its module
// before the application object exists.
std::string modulePath(const char* name)
{
    const std::string program = sys::programFile();
    if (program.empty())
        throw PlatformError("No se encuentra la carpeta de linderia-cli para cargar el módulo " +
                            std::string(name) + ".");
    return sys::utf8Of(
        (sys::pathOf(program).parent_path() / LINDERIA_MODULE_FOLDER_FROM_PROGRAM / name)
            .lexically_normal());
}

// The table of the module `name`, returned by its exported function `entry`.
template <typename Table>
const Table& loadModule(const char* name, const char* entry)
{
    const std::string path = modulePath(name);
    std::string reason;
    void* module = sys::loadModule(path, reason);
    if (!module)
        throw PlatformError("No se puede cargar el módulo " + path + ": " + reason + ".");
    using Entry = const Table* (*)();
    const auto function = reinterpret_cast<Entry>(sys::moduleFunction(module, entry));
    const Table* table = function ? function() : nullptr;
    if (!table || std::strcmp(table->version, programVersion()) != 0)
        throw PlatformError("El módulo " + path + " no es de esta versión de linderia-cli.");
    // Never unloaded: what it made (the application object, exceptions, texts) may outlive
    // the call.
    return *table;
}

}  // namespace

namespace {

// The GDAL module's importBoundary, loading the module first: a module that does not load is
// an answer too, as the Qt Gui module calls this across its boundary.
BoundaryAnswer answerBoundary(const QCommandLineParser& parser, const QString& path,
                              const std::string& zone)
{
    try {
        return gdalCommands().importBoundary(parser, path, zone);
    } catch (const std::exception& error) {
        return BoundaryRefusal{failureText(error), true};
    }
}

}  // namespace

const GuiCommands& guiCommands()
{
    static const GuiCommands& commands = []() -> const GuiCommands& {
        const GuiCommands& loaded = loadModule<GuiCommands>(kGuiModuleName, kGuiModuleEntry);
        loaded.useBoundaryImport(answerBoundary);
        return loaded;
    }();
    return commands;
}

const GdalCommands& gdalCommands()
{
    static const GdalCommands& commands =
        loadModule<GdalCommands>(kGdalModuleName, kGdalModuleEntry);
    return commands;
}

namespace {

// Runs a command of a module. When the module does not load, says why and ends as a file error
// does: the command never starts, and nothing escapes to main.
template <typename Table>
int runInModule(const Table& (*load)(), int (*Table::*command)(const QStringList&),
                const QStringList& arguments)
{
    const Table* commands = nullptr;
    try {
        commands = &load();
    } catch (const std::exception& error) {
        CliDialogs().message(error.what());
        return kExitFailed;
    }
    return (commands->*command)(arguments);
}

}  // namespace

int runImportar(const QStringList& arguments)
{
    return runInModule(gdalCommands, &GdalCommands::runImportar, arguments);
}

int runExportar(const QStringList& arguments)
{
    return runInModule(gdalCommands, &GdalCommands::runExportar, arguments);
}

int runVista(const QStringList& arguments)
{
    return runInModule(guiCommands, &GuiCommands::runVista, arguments);
}

int runInforme(const QStringList& arguments)
{
    return runInModule(guiCommands, &GuiCommands::runInforme, arguments);
}

Result<geo::BoundaryCandidate> importBoundary(const QCommandLineParser& parser, const QString& path,
                                              const std::string& zone)
{
    return ringOf(answerBoundary(parser, path, zone));
}

}  // namespace linderia::cli
