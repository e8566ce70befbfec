#pragma once

#include <optional>
#include <string>
#include <vector>

namespace linderia {

namespace check {
struct Finding;
}

// The file dialogs of the main window, each with its own filter and remembered name.
enum class FileDialog {
    OpenGml,    // ODArchivoGML: "Archivos GML|*.gml"
    SaveGml,    // SDArchivoGML: "Archivos GML|*.gml", default extension .gml
    OpenCoord,  // ODCoord: "Archivos de Texto|*.txt"
    SaveCoord,  // SDCoord: "Archivos de Texto|*.txt", default extension .txt
    OpenDxf,    // ODArchivoDXF: "Archivos DXF|*.dxf", then the GIS formats and every file
    OpenMany,   // ODAbrir: several files, "Archivos GML|*.gml|Todos los archivos|*.*"
    OpenMap,    // ODVecinas: the municipality's map, "Archivos GML|*.gml|Todos los archivos|*.*"
    SaveMap,    // the previews' "Exportar…": KML or GeoJSON, asks before replacing a file
    SavePdf,    // the previews' "Informe PDF…": the parcel sheet, asks before replacing a file
};

// Everything a command says to the user or asks of the user. The windows implement it with
// modal Qt dialogs, the command-line tool with standard error and its options, and the tests
// with a scripted recorder, so that every command runs headless.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a message box (the message, one OK button, caption "Linderia") and returns when the
    // user confirms it.
    virtual void message(const std::string& text) = 0;

    // Asks a question with "Sí" and "No"; true for "Sí".
    virtual bool askYesNo(const std::string& question) = 0;

    // Asks for one file to open or save with the given dialog; nullopt when the user cancels.
    virtual std::optional<std::string> chooseFile(FileDialog dialog) = 0;

    // Asks for one or several files to open (ODAbrir), in the order the dialog returns them;
    // nullopt when the user cancels.
    virtual std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) = 0;

    // Shows the name prompt; nullopt for Cancel, otherwise the text of its edit box as typed.
    virtual std::optional<std::string> askName() = 0;

    // Makes the next chooseFile(dialog) start at `path` instead of the file it remembers. Where
    // nothing is shown to choose from, there is nothing to propose and the default ignores it.
    virtual void proposeFile(FileDialog /*dialog*/, const std::string& /*path*/) {}

    // Lists what the checker found in a file the command has just written (the findings
    // dialog), and returns when the user has read it. The default shows nothing.
    virtual void showFindings(const std::vector<check::Finding>& /*findings*/) {}
};

}  // namespace linderia
