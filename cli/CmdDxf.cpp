#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "cli/ReportedRun.h"
#include "cli/StandardStreams.h"
#include "io/DxfCommand.h"
#include "parcel/Outcome.h"
#include "preview/StdText.h"

namespace linderia::cli {

namespace {

// The texts as a JSON array in jsonArray's form, written out piece by piece: the array of a
// hatch of a million vertices is tens of megabytes that never need to stand whole in memory.
void printJsonArray(const PackedLines& texts, ChunkedOutput& out)
{
    out.text() += '[';
    bool first = true;
    texts.forEach([&](std::string_view text) {
        if (!first)
            out.text() += ", ";
        first = false;
        appendJsonString(out.text(), text);
        out.flushIfFull();
    });
    out.text() += ']';
}

}  // namespace

int runDxf(const QStringList& arguments)
{
    const CommandUsage usage{"dxf", "Uso: linderia-cli dxf IN.dxf"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lee las coordenadas del primer sombreado de un DXF, como el botón \"Cargar Coordenadas "
        "desde un Fichero DXF\", y las escribe como JSON.");
    addHelpOption(parser);
    parser.addPositionalArgument("IN.dxf", "Dibujo DXF que se lee.");
    if (const std::optional<int> exitCode =
            parseFileCommand(parser, arguments, usage, "indique un solo archivo DXF"))
        return *exitCode;
    const QString input = parser.positionalArguments().first();

    return runReported([&] {
        // The button's reading of the drawing, without filling lists that would only be
        // printed: the texts go from the scanner's packs straight into the JSON.
        CliDialogs dialogs;
        DxfHatchTexts found;
        const Outcome outcome = leeSombreadoDXF(toStd(input), dialogs, found);
        if (outcome == Outcome::Done) {
            ChunkedOutput out;
            out.text() += "{\"x\": ";
            printJsonArray(found.x, out);
            out.text() += ", \"y\": ";
            printJsonArray(found.y, out);
            out.text() += "}\n";
        }
        return outcome;
    });
}

}  // namespace linderia::cli
