#pragma once

#include <cstddef>
#include <exception>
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
    OpenCoord,  // ODCoord: "Archivos de Texto|*.txt", then .csv and every file
    SaveCoord,  // SDCoord: "Archivos de Texto|*.txt", default extension .txt
    OpenDxf,    // ODArchivoDXF: "Archivos DXF|*.dxf", then the GIS formats and every file
    OpenMany,   // ODAbrir: several files, "Archivos GML|*.gml|Todos los archivos|*.*"
    OpenMap,    // ODVecinas: the municipality's map, "Archivos GML|*.gml|Todos los archivos|*.*"
    SaveMap,    // the previews' "Exportar…": KML or GeoJSON, asks before replacing a file
    SavePdf,    // the previews' "Informe PDF…": the parcel sheet, asks before replacing a file
};

// A point list whose lines hold three or more values, for the user to say which columns are X
// and Y (counted from 1). The proposal is the pair the values make likely.
struct ColumnQuestion {
    std::string file;                            // the file's name, as the user knows it
    std::vector<std::vector<std::string>> rows;  // its first lines, split into values
    std::size_t values = 0;                      // the values of a line
    std::size_t x = 1;                           // proposed X column
    std::size_t y = 2;                           // proposed Y column
};

struct ColumnAnswer {
    std::size_t x = 1;
    std::size_t y = 2;
};

// Thrown by work whose progress the user cancelled (Dialogs::progress gave false): the command
// ends there, with nothing changed or written, and nothing more is said.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelado"; }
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

    // Asks a question with "Sí", "No" and a way out (Escape, the window's close control): true
    // for "Sí", false for "No", nullopt for neither. The default asks askYesNo.
    virtual std::optional<bool> askYesNoCancel(const std::string& question)
    {
        return askYesNo(question);
    }

    // Asks a question whose answers are the given buttons, `preferred` the default one; the
    // index of the button pressed, nullopt when the question is closed without an answer. The
    // default answers with the preferred button, as a user pressing Enter would.
    virtual std::optional<std::size_t> askChoice(const std::string& /*question*/,
                                                 const std::vector<std::string>& /*answers*/,
                                                 std::size_t preferred)
    {
        return preferred;
    }

    // Asks which columns of a point list are X and Y; nullopt when the user cancels. The default
    // takes the proposal.
    virtual std::optional<ColumnAnswer> askColumns(const ColumnQuestion& question)
    {
        return ColumnAnswer{question.x, question.y};
    }

    // Tells how far a piece of work that may take a while has gone (`done` of `total`; a total
    // of 0 when it cannot be counted), under `what`; false when the user cancelled it, and the
    // work then stops (WorkCancelled) without changing anything. The windows show a progress
    // dialog with "Cancelar" once the work has taken half a second. The default never cancels.
    virtual bool progress(const std::string& /*what*/, std::size_t /*done*/, std::size_t /*total*/)
    {
        return true;
    }

    // The work that reported its progress is over: its progress dialog goes away.
    virtual void progressDone() {}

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
