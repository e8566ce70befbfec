#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "io/CoordCommands.h"

namespace linderia::cli {

int runGuardar(const QStringList& arguments)
{
    const QString usage = "Uso: linderia-cli guardar (--coords FILE | --x FILE --y FILE) -o OUT.txt";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Guarda las coordenadas en un archivo de texto, como el botón \"Guardar\".");
    parser.addHelpOption();
    addCoordinateOptions(parser);
    parser.addOption({{"o", "output"}, "Archivo de texto que se escribe.", "OUT"});
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);
    if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
        return usageError(problem, usage);

    return runReported([&] {
        ParcelEntry entry;
        loadCoordinates(parser, entry);
        CliDialogs dialogs;
        dialogs.fileAnswer = toStd(parser.value("o"));
        return guardaCoordenadas(entry, dialogs);
    });
}

}  // namespace linderia::cli
