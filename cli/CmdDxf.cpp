#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "io/DxfCommand.h"

namespace linderia::cli {

int runDxf(const QStringList& arguments)
{
    const QString usage = "Uso: linderia-cli dxf IN.dxf";
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lee las coordenadas del primer sombreado de un DXF, como el botón \"Cargar Coordenadas "
        "desde un Fichero DXF\", y las escribe como JSON.");
    parser.addHelpOption();
    parser.addPositionalArgument("IN.dxf", "Dibujo DXF que se lee.");
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError("indique un solo archivo DXF", usage);

    return runReported([&] {
        ParcelEntry entry;
        std::string archivoDXF;
        CliDialogs dialogs;
        dialogs.fileAnswer = toStd(files.first());
        const Outcome outcome = cargaDXF(entry, archivoDXF, dialogs);
        if (outcome == Outcome::Done) {
            printOut(fromStd("{\"x\": " + jsonArray(entry.MX) + ", \"y\": " + jsonArray(entry.MY) +
                             "}\n"));
        }
        return outcome;
    });
}

}  // namespace linderia::cli
