// A module of linderia-cli as an earlier build left it: it answers both modules' entry points,
// with another version and no commands, which the tool must refuse before calling any of them.

#include "cli/ExtraCommands.h"

extern "C" __attribute__((visibility("default"))) const linderia::cli::GuiCommands*
linderia_cli_gui_commands()
{
    static const linderia::cli::GuiCommands commands{"0.0.0-anterior", nullptr, nullptr, nullptr};
    return &commands;
}

extern "C" __attribute__((visibility("default"))) const linderia::cli::GdalCommands*
linderia_cli_gdal_commands()
{
    static const linderia::cli::GdalCommands commands{"0.0.0-anterior", nullptr, nullptr, nullptr};
    return &commands;
}
