/*
 * Builds the GML of a single parcel from a reference, an area and a set of coordinates. The
 * options become a ParcelEntry, the template is loaded, and creaGML fills it and writes the
 * result. The destination reaches creaGML through the dialogs object, which stands in for the file
 * question of the graphical program.
 */
#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/CoordinateOptions.h"
#include "cli/LocaleNumbers.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "cli/TemplateOption.h"
#include "gml/DataFiles.h"
#include "gml/GmlWriter.h"
#include "gml/XmlDocument.h"
#include "parcel/ParcelEntry.h"

namespace linderia::cli {

int runCrear(const QStringList& arguments)
{
    const CommandUsage usage{
        "crear",
        "Uso: linderia-cli crear --ref REF [--local] --sup AREA [--huso ZONA] "
        "(--coords FILE | --x FILE --y FILE | --desde FILE [--capa NOMBRE] [--elemento N]) "
        "[--plantilla FILE] -o OUT.gml"};
    QCommandLineParser parser;
    parser.setApplicationDescription("Crea el GML de una parcela, como el botón \"Crear GML\".");
    addHelpOption(parser);
    parser.addOption({"ref", "Referencia de la parcela.", "REF"});
    parser.addOption({"local", "Nueva/Otra Referencia (referencia local)."});
    parser.addOption({"sup", "Superficie en metros cuadrados.", "AREA"});
    parser.addOption({"huso", "Huso UTM (28, 29, 30 o 31).", "ZONA", "30"});
    addCoordinateOptions(parser);
    parser.addOption({"plantilla", "Plantilla de parcela en lugar de BASE_PARCELAS.XML.", "FILE"});
    parser.addOption(
        {{"o", "output"}, "Archivo GML que se escribe (- la salida estándar).", "OUT"});
    if (const std::optional<int> exitCode = parseCommand(parser, arguments, usage))
        return *exitCode;
    if (!parser.isSet("ref") || !parser.isSet("sup") || !parser.isSet("o"))
        return usageError("faltan --ref, --sup o -o", usage);
    // isSet accepts an option whose value is blank, so --sup " " gets past the test above. Trimmed
    // it is empty, and the message points to the command that can work the area out.
    if (parser.value("sup").trimmed().isEmpty())
        return usageError("--sup toma la superficie en metros cuadrados (linderia-cli area la "
                          "calcula)",
                          usage);
    if (const QString problem = coordinateUsageProblem(parser); !problem.isEmpty())
        return usageError(problem, usage);

    return runReported([&] {
        Result<ParcelEntry> options = entryFromOptions(parser);
        if (!options)
            return stopWith(options.problem());
        // A reference into options, not a copy: options has to outlive the creaGML call below, and
        // setting kind changes the entry it holds.
        ParcelEntry& entry = *options;
        entry.kind = parser.isSet("local") ? ReferenceKind::Local : ReferenceKind::Cadastral;
        xml::Document plantilla;
        loadTemplate(plantilla, parser, kSingleTemplateName);
        CliDialogs dialogs;
        const OutputTarget output(parser.value("o"), "parcela.gml");
        // creaGML takes no path argument, so the answer must be in place before the call. The
        // outcome of creaGML then passes through deliverIfDone and becomes that of the run.
        dialogs.fileAnswer = output.path();
        return output.deliverIfDone(creaGML(entry, plantilla, localeSettings(), dialogs));
    });
}

}  // namespace linderia::cli
