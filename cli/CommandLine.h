#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace linderia::cli {

// Exit codes shared by every command.
enum ExitCode : int {
    kExitOk = 0,
    kExitStopped = 1,  // one of the program's own checks stopped the command
    kExitFailed = 2,   // a file, XML or number error
    kExitUsage = 64,   // wrong usage
};

// A command's name and its usage lines ("Uso: linderia-cli crear ..."), which open its help
// and follow each of its usage errors.
struct CommandUsage {
    QString command;
    QString lines;
};

// Adds the command's -h, --help: "Muestra esta ayuda.".
void addHelpOption(QCommandLineParser& parser);

// Parses a command's arguments (the command's name first) with the parser's options. On wrong
// usage prints the parser's error and the usage to standard error, on --help prints the help
// (the usage lines, the description, the options); returns then the exit code the command ends
// with, and nothing when the command goes on. A --huso given outside 28 to 31 is wrong usage in
// every command that takes it.
std::optional<int> parseCommand(QCommandLineParser& parser, const QStringList& arguments,
                                const CommandUsage& usage);

// Parses as parseCommand does, for a command that takes one file and nothing else as its
// argument: a usage error says `oneFile` ("indique un solo archivo GML") when there are none or
// more. The file is then parser.positionalArguments().first().
std::optional<int> parseFileCommand(QCommandLineParser& parser, const QStringList& arguments,
                                    const CommandUsage& usage, const QString& oneFile);

// Prints a usage error, "linderia-cli COMMAND: text", and the usage; returns kExitUsage.
int usageError(const QString& text, const CommandUsage& usage);

}  // namespace linderia::cli
