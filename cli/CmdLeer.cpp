/*
 * Runs the leer command: it takes one GML file, reads its first parcel and prints the reading to
 * standard output as a JSON object. Help and wrong usage end the command before the file is
 * touched. The reading, the conversion to JSON and the printing run inside runReported, whose
 * result is the exit code.
 */
#include <filesystem>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "cli/ReportedRun.h"
#include "cli/StandardStreams.h"
#include "gml/GmlReader.h"
#include "parcel/Outcome.h"
#include "preview/StdText.h"

namespace linderia::cli {
namespace {

// The reading as one JSON object; a field the file did not give is left out.
std::string toJson(const GmlReading& r)
{
    std::string out = "{";
    const auto field = [&out](const char* key, const std::string& value) {
        // The text is just the opening brace, size 1, until a first field is added, so that field
        // gets no comma and later ones do. The value is appended as it stands and must already be
        // JSON.
        out += std::string(out.size() > 1 ? ", " : "") + "\"" + key + "\": " + value;
    };
    if (r.ERefCatas)
        field("referencia", jsonString(*r.ERefCatas));
    if (r.kind)
        field("tipo", jsonString(*r.kind == ReferenceKind::Local ? "local" : "catastral"));
    if (r.ESup)
        field("superficie", jsonString(*r.ESup));
    if (r.CBHuso)
        field("huso", jsonString(*r.CBHuso));
    field("x", jsonArray(r.MX));
    field("y", jsonArray(r.MY));
    field("avisos", jsonArray(r.warnings));
    return out + "}\n";
}

}  // namespace

int runLeer(const QStringList& arguments)
{
    const CommandUsage usage{"leer", "Uso: linderia-cli leer IN.gml"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lee la parcela de un GML, como el botón \"Cargar GML\", y la escribe como JSON.");
    addHelpOption(parser);
    parser.addPositionalArgument("IN.gml", "Archivo GML que se lee.");
    if (const std::optional<int> exitCode =
            parseFileCommand(parser, arguments, usage, "indique un solo archivo GML"))
        return *exitCode;
    // parseFileCommand has refused any count but one, so first() has an element to return.
    const QString input = parser.positionalArguments().first();

    return runReported([&] {
        const std::string path = toStd(input);
        GmlReading reading;
        readGml(readFirstParcel(path, std::filesystem::path(path).filename().string()), reading);
        printOut(fromStd(toJson(reading)));
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
