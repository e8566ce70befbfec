#include "cli/CommandLine.h"

#include "cli/StandardStreams.h"
#include "gml/GmlWriter.h"
#include "preview/StdText.h"

namespace linderia::cli {

void addHelpOption(QCommandLineParser& parser)
{
    parser.addOption({{"h", "help"}, "Muestra esta ayuda."});
}

std::optional<int> parseCommand(QCommandLineParser& parser, const QStringList& arguments,
                                const CommandUsage& usage)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (parser.isSet("help")) {
        // The parser's own first line names the program by its full path and leaves out the
        // command: the command's usage lines stand in its place.
        const QString help = parser.helpText();
        printOut(usage.lines + help.mid(help.indexOf('\n')));
        return kExitOk;
    }
    // Only a command that takes --huso can have it on its command line.
    if (parser.optionNames().contains("huso")) {
        const QString zone = parser.value("huso");
        if (!isKnownZone(toStd(zone)))
            return usageError("--huso toma el huso UTM 28, 29, 30 o 31, no «" + zone + "»", usage);
    }
    return std::nullopt;
}

std::optional<int> parseFileCommand(QCommandLineParser& parser, const QStringList& arguments,
                                    const CommandUsage& usage, const QString& oneFile)
{
    if (std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return exitCode;
    if (parser.positionalArguments().size() != 1)
        return usageError(oneFile, usage);
    return std::nullopt;
}

int usageError(const QString& text, const CommandUsage& usage)
{
    printErr("linderia-cli " + toStd(usage.command) + ": " + toStd(text));
    printErr(toStd(usage.lines));
    return kExitUsage;
}

}  // namespace linderia::cli
