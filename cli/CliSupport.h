#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "geo/BoundaryImport.h"
#include "gml/XmlDocument.h"
#include "io/CoordTable.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "preview/StdText.h"

namespace linderia::cli {

// Exit codes shared by every command.
enum ExitCode : int {
    kExitOk = 0,
    kExitStopped = 1,  // one of the program's own checks stopped the command
    kExitFailed = 2,   // a file, XML or number error
    kExitUsage = 64,   // wrong usage
};

// The dialogs of a command run from the command line: messages go to standard error, one per
// line, and the answers come from the command's options.
class CliDialogs : public Dialogs {
public:
    std::optional<std::string> fileAnswer;                // every file dialog
    std::optional<std::vector<std::string>> filesAnswer;  // ODAbrir
    bool yesNoAnswer = false;
    std::optional<std::string> nameAnswer;

    void message(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseFile(FileDialog dialog) override;
    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override;
    std::optional<std::string> askName() override;
};

// The number settings of the user's locale (LC_ALL, LC_NUMERIC, LANG), as the windows read them.
NumberSettings localeSettings();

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

// Prints a usage error, "linderia-cli COMMAND: text", and the usage; returns kExitUsage.
int usageError(const QString& text, const CommandUsage& usage);

// A check of the command line tool's own that stops a command deep inside it, after the outcome
// can no longer be returned: runReported prints it and exits with kExitStopped.
class CommandStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a command body and turns its outcome into the exit code: CommandStopped is printed and
// gives kExitStopped, a PlatformError (or any other exception) is printed to standard error and
// gives kExitFailed.
int runReported(const std::function<Outcome()>& body);

// What a command built over the files it read (a parsed document, the table of its vertices),
// handed to the end of the process: a command runs once and the process ends, and the system
// takes the process's memory back at once, where taking a large document apart would visit each
// of its nodes. Never freed.
void keepToExit(std::shared_ptr<void> built);

template <class T>
void leaveToExit(T&& built)
{
    keepToExit(std::make_shared<std::decay_t<T>>(std::forward<T>(built)));
}

// Adds the options that give the coordinate lists: --coords FILE, or --x FILE and --y FILE, or
// --desde FILE (a drawing or GIS file) with --capa NOMBRE and --elemento N to choose its ring.
void addCoordinateOptions(QCommandLineParser& parser);

// The usage error of a command that takes its coordinates from those options and no argument
// besides, or an empty text when it is used right.
QString coordinateUsageProblem(const QCommandLineParser& parser);

// Appends to MX and MY the lists of the coordinate options; a ring read --desde a geographic file
// is projected to the zone entry.CBHuso. Throws PlatformError when a file cannot be read, and
// CommandStopped when --desde finds no ring to take (none, several, no such layer or number).
void loadCoordinates(const QCommandLineParser& parser, ParcelEntry& entry);

// The parcel of --ref, --sup, --huso and the coordinate options; fails as loadCoordinates.
ParcelEntry entryFromOptions(const QCommandLineParser& parser);

// The number given with --elemento, nullopt when it is not given; `problem` is set when it is not
// a number from 1 on.
std::optional<int> elementoOption(const QCommandLineParser& parser, QString& problem);

// The columns given with --columnas X,Y; nullopt when not given or not two different numbers
// from 1 on.
std::optional<CoordColumns> columnasOption(const QCommandLineParser& parser);

// The ring of a drawing or GIS file that --capa and --elemento choose, projected to the zone
// `huso` when the file is geographic; says on standard error that it was projected and which
// parts were left out. Throws PlatformError when the file cannot be read, CommandStopped when
// no ring can be taken (the message lists the rings there are). It needs GDAL: the program
// forwards it to the GDAL module (ExtraCommands.h), which loads on first use.
geo::BoundaryCandidate importBoundary(const QCommandLineParser& parser, const QString& path,
                                      const std::string& huso);

// Loads a template: the --plantilla option when given, otherwise the data file found by name.
// Throws PlatformError when no file is found or it does not load.
void loadTemplate(xml::Document& document, const QCommandLineParser& parser, const char* name);

// The lines of a text file, read as the coordinate files are. Throws PlatformError naming the
// file when it cannot be read.
Lines readLines(const std::string& path);

// The file a command writes for -o: the file named, or for "-" a file named `name` in a fresh
// temporary folder, whose bytes go to standard output once the command is done. Real files keep
// their safe save (replaced only when complete); the temporary folder goes with the object.
class OutputTarget {
public:
    // Throws PlatformError when the temporary folder cannot be made.
    OutputTarget(const QString& value, const QString& name);

    // The file the command writes.
    const std::string& path() const { return path_; }

    // With "-", copies the written file to standard output; nothing otherwise. Throws
    // PlatformError when the file cannot be read.
    void deliver() const;

    // Runs deliver() when the outcome is Done, and gives the outcome back.
    Outcome deliverIfDone(Outcome outcome) const;

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::string path_;
};

// Writes text to standard output as UTF-8.
void printOut(const QString& text);

// Standard output written in chunks: the pieces of a long text gather in a buffer of 64 KB that
// goes out in one write each time it fills, so a text of millions of small pieces never stands
// whole in memory. The pieces are UTF-8 and go out as they are. Flushes when destroyed.
class ChunkedOutput {
public:
    ChunkedOutput();
    ~ChunkedOutput();
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // The buffer pieces are appended to; call flushIfFull() after appending.
    std::string& text() { return text_; }

    // Writes the buffer out when it has reached its size.
    void flushIfFull()
    {
        if (text_.size() >= kChunkBytes)
            flush();
    }

    // Writes the buffer out.
    void flush();

private:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
    std::string text_;
};

}  // namespace linderia::cli
