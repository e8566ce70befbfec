// The program's side of the extra commands: loads their module on first use and forwards to it.

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"
#include "parcel/Errors.h"

namespace linderia::cli {

namespace {

// The module's path: at its installed place relative to the program, which a build tree
// mirrors, so that an installation under any prefix loads its own module. Found from the
// running program's own file, as Qt finds the program's folder, since vista needs the module
// before the application object exists.
std::string modulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        throw PlatformError("No se encuentra la carpeta de linderia-cli para cargar el módulo " +
                            std::string(kExtraModuleName) + ".");
    return (program.parent_path() / LINDERIA_MODULE_FOLDER_FROM_PROGRAM / kExtraModuleName)
        .lexically_normal()
        .string();
}

const ExtraCommands& loadModule()
{
    const std::string path = modulePath();
    // RTLD_LOCAL: the module's copies of the core stay its own and never stand in for the
    // program's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        throw PlatformError("No se puede cargar el módulo " + path + ": " +
                            (reason ? reason : "error desconocido") + ".");
    }
    const auto entry = reinterpret_cast<ExtraModuleEntry>(dlsym(module, kExtraModuleEntry));
    const ExtraCommands* commands = entry ? entry() : nullptr;
    if (!commands || std::strcmp(commands->version, programVersion()) != 0)
        throw PlatformError("El módulo " + path + " no es de esta versión de linderia-cli.");
    // Never unloaded: what it made (the application object, exceptions, texts) may outlive
    // the call.
    return *commands;
}

}  // namespace

const ExtraCommands& extraCommands()
{
    static const ExtraCommands& commands = loadModule();
    return commands;
}

namespace {

using CommandEntry = int (*)(const QStringList& arguments);

// Runs a command of the module. When the module does not load, says why and ends as a file
// error does: the command never starts, and nothing escapes to main.
int runInModule(CommandEntry ExtraCommands::*command, const QStringList& arguments)
{
    const ExtraCommands* commands = nullptr;
    try {
        commands = &extraCommands();
    } catch (const std::exception& error) {
        CliDialogs().message(error.what());
        return kExitFailed;
    }
    return (commands->*command)(arguments);
}

}  // namespace

int runImportar(const QStringList& arguments)
{
    return runInModule(&ExtraCommands::runImportar, arguments);
}

int runExportar(const QStringList& arguments)
{
    return runInModule(&ExtraCommands::runExportar, arguments);
}

int runVista(const QStringList& arguments)
{
    return runInModule(&ExtraCommands::runVista, arguments);
}

geo::BoundaryCandidate importBoundary(const QCommandLineParser& parser, const QString& path,
                                      const std::string& huso)
{
    return extraCommands().importBoundary(parser, path, huso);
}

}  // namespace linderia::cli
