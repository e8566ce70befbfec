/*
 * Rewrites a cadastral parcel GML from version 3.0 to 4.0. The XML document is loaded, upgraded in
 * place and saved, so the output is the loaded document itself and not something rebuilt from the
 * parcels read out of it. Both refusals come before the output target is made.
 */
#include <filesystem>

#include "cli/CliDialogs.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/OutputTarget.h"
#include "cli/ReportedRun.h"
#include "gml/CpUpgrade.h"
#include "gml/ParcelFile.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Outcome.h"
#include "preview/StdText.h"

namespace linderia::cli {

int runConvertir(const QStringList& arguments)
{
    const CommandUsage usage{"convertir", "Uso: linderia-cli convertir ENTRADA.gml -o SALIDA.gml"};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Escribe las parcelas de un GML de Parcelas Catastrales 3.0, que el Catastro ya no "
        "admite, en la versión 4.0.");
    addHelpOption(parser);
    parser.addOption(
        {{"o", "output"}, "Archivo GML que se escribe (- la salida estándar).", "OUT"});
    parser.addPositionalArgument("ENTRADA.gml", "Archivo GML de Parcelas Catastrales 3.0.");
    if (const std::optional<int> exitCode =
            parseFileCommand(parser, arguments, usage, "indique un solo archivo GML"))
        return *exitCode;
    // first() needs a non-empty list; this relies on parseFileCommand having ended the run when no
    // file was given.
    const QString input = parser.positionalArguments().first();
    if (!parser.isSet("o"))
        return usageError("falta -o", usage);

    return runReported([&] {
        const std::string path = toStd(input);
        const std::string name = std::filesystem::path(path).filename().string();
        xml::Document document;
        document.loadFile(path, xml::Document::Namespaces::Checked);
        const ParcelFile file = readParcelDocument(document, name);
        CliDialogs dialogs;
        // The parcels are read just for this test. It comes before the upgrade so that a GML of
        // some other kind is told it has no parcels, and not that it already uses 4.0.
        if (file.parcels.empty()) {
            dialogs.message("Error. El " + namedFile(name) +
                            " no contiene ninguna parcela catastral (cp:CadastralParcel): no "
                            "se ha escrito nada.");
            return Outcome::Stopped;
        }
        // Zero means that nothing in the document was changed. Any other result leaves the
        // upgraded tree in document, ready to save.
        if (upgradeToCp4(document) == 0) {
            dialogs.message("Error. El " + namedFile(name) +
                            " ya usa Parcelas Catastrales 4.0: no hay nada que convertir.");
            return Outcome::Stopped;
        }
        const OutputTarget output(parser.value("o"), "parcelas.gml");
        document.saveFile(output.path());
        output.deliver();
        return Outcome::Done;
    });
}

}  // namespace linderia::cli
