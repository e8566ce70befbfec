/*
 * Holds the steps that the commands share, from the command line to the exit code. parseCommand()
 * either ends the command with an exit code or lets it go on; coordinateUsageProblem() then checks
 * how the options combine, and entryFromOptions() reads the files they name. The body runs inside
 * runReported(), which turns outcomes and exceptions into exit codes, so the functions here that
 * read files just throw. Results reach standard output through printOut(), ChunkedOutput or
 * OutputTarget, while errors go to standard error and so do not mix with them.
 */
#include "cli/CliSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <exception>

#include "gml/DataFiles.h"
#include "gml/GmlWriter.h"
#include "io/CoordFile.h"
#include "io/CoordTable.h"
#include "io/FileError.h"
#include "io/LineReader.h"
#include "parcel/Errors.h"
#include "sys/Files.h"

namespace linderia::cli {
namespace {

void printErr(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void CliDialogs::message(const std::string& text)
{
    printErr(text);
}

bool CliDialogs::askYesNo(const std::string&)
{
    return yesNoAnswer;
}

std::optional<std::string> CliDialogs::chooseFile(FileDialog)
{
    return fileAnswer;
}

std::optional<std::vector<std::string>> CliDialogs::chooseFiles(FileDialog)
{
    return filesAnswer;
}

std::optional<std::string> CliDialogs::askName()
{
    return nameAnswer;
}

NumberSettings localeSettings()
{
    return NumberSettings{toStd(QLocale::system().decimalPoint())};
}

void addHelpOption(QCommandLineParser& parser)
{
    parser.addOption({{"h", "help"}, "Muestra esta ayuda."});
}

std::optional<int> parseCommand(QCommandLineParser& parser, const QStringList& arguments,
                                const CommandUsage& usage)
{
    // With this mode "-coords" is read as "--coords" and not as a run of one-letter options. It
    // has to be set before parse().
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    // Help is settled before the zone is checked, so a command line with --help and a wrong --huso
    // prints the help and ends with kExitOk.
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

int usageError(const QString& text, const CommandUsage& usage)
{
    printErr("linderia-cli " + toStd(usage.command) + ": " + toStd(text));
    printErr(toStd(usage.lines));
    return kExitUsage;
}

int runReported(const std::function<Outcome()>& body)
{
    try {
        switch (body()) {
        case Outcome::Done:
            return kExitOk;
        case Outcome::Stopped:
            return kExitStopped;
        case Outcome::Cancelled:
            return kExitStopped;
        }
    } catch (const CommandStopped& stop) {
        // CommandStopped is itself a std::exception, so its handler has to come first: after the
        // general one it would never be reached, and the command would end with kExitFailed.
        printErr(stop.what());
        return kExitStopped;
    } catch (const std::exception& error) {
        printErr(failureText(error));
    }
    return kExitFailed;
}

void keepToExit(std::shared_ptr<void> built)
{
    // Reachable from here to the end, so no leak checker counts it.
    static auto* const kept = new std::vector<std::shared_ptr<void>>;
    kept->push_back(std::move(built));
}

Lines readLines(const std::string& path)
{
    LineReader reader = LineReader::openOrThrow(path);
    Lines lines;
    for (std::string_view line; reader.nextView(line);)
        lines.emplace_back(line);
    return lines;
}

void addCoordinateOptions(QCommandLineParser& parser)
{
    parser.addOption({"coords",
                      "Archivo de coordenadas (- lee la entrada estándar): un vértice por "
                      "línea, X, espacio, Y; o una tabla CSV con «,», «;» o tabulador, con "
                      "o sin cabecera; o una lista de puntos N X Y [Z] [código] con "
                      "--columnas.",
                      "FILE"});
    parser.addOption(
        {"columnas", "Con --coords, columnas de X e Y contadas desde 1, p. ej. 2,3.", "X,Y"});
    parser.addOption({"x", "Archivo con una coordenada X por línea.", "FILE"});
    parser.addOption({"y", "Archivo con una coordenada Y por línea.", "FILE"});
    parser.addOption({"desde",
                      "Dibujo DXF o archivo SIG (shapefile, GeoJSON, KML, GPKG) del que se "
                      "toma un contorno cerrado.",
                      "FILE"});
    parser.addOption({"capa", "Con --desde, capa del contorno.", "NOMBRE"});
    parser.addOption(
        {"elemento", "Con --desde, número del contorno (importar --lista los muestra).", "N"});
}

std::optional<int> elementoOption(const QCommandLineParser& parser, QString& problem)
{
    if (!parser.isSet("elemento"))
        return std::nullopt;
    bool number = false;
    const int elemento = parser.value("elemento").toInt(&number);
    // The number is returned even when it is refused: "abc" gives 0 and "-2" gives -2, both with
    // `problem` set. A caller has to look at `problem` before using the number.
    if (!number || elemento < 1)
        problem = "--elemento toma un número desde 1";
    return elemento;
}

std::optional<CoordColumns> columnasOption(const QCommandLineParser& parser)
{
    if (!parser.isSet("columnas"))
        return std::nullopt;
    const QStringList parts = parser.value("columnas").split(',');
    bool xNumber = false;
    bool yNumber = false;
    if (parts.size() != 2)
        return std::nullopt;
    const int x = parts[0].trimmed().toInt(&xNumber);
    const int y = parts[1].trimmed().toInt(&yNumber);
    // "2,3" gives X in column 2 and Y in column 3, and "2, 3" the same, as the parts are trimmed.
    // "0,3" is refused because columns count from 1, "2,2" because X and Y would be the same
    // column, and "2,3,4" already above for its three parts.
    if (!xNumber || !yNumber || x < 1 || y < 1 || x == y)
        return std::nullopt;
    return CoordColumns{static_cast<std::size_t>(x), static_cast<std::size_t>(y)};
}

QString coordinateUsageProblem(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return "argumento inesperado «" + parser.positionalArguments().first() + "»";
    const bool coords = parser.isSet("coords");
    const bool xy = parser.isSet("x") || parser.isSet("y");
    const bool desde = parser.isSet("desde");
    // Exactly one source has to be given: no option adds up to 0, and --coords with --x to 2.
    // Either of --x and --y counts as the pair, so --x alone passes here with 1 and is caught by
    // the next check.
    if (int(coords) + int(xy) + int(desde) != 1)
        return "indique --coords FILE, o bien --x FILE y --y FILE, o bien --desde FILE";
    if (xy && !(parser.isSet("x") && parser.isSet("y")))
        return "--x y --y van juntas";
    if (!desde && (parser.isSet("capa") || parser.isSet("elemento")))
        return "--capa y --elemento van con --desde";
    if (parser.isSet("columnas") && !coords)
        return "--columnas va con --coords";
    // columnasOption() gives nullopt both for an option not given and for a malformed one; isSet()
    // tells them apart. Past this check, nullopt means that --columnas was not given.
    if (parser.isSet("columnas") && !columnasOption(parser))
        return "--columnas toma dos números de columna desde 1, como 2,3";
    QString problem;
    elementoOption(parser, problem);
    return problem;
}

void loadCoordinates(const QCommandLineParser& parser, ParcelEntry& entry)
{
    // Relies on coordinateUsageProblem() having found nothing wrong: the sources are tried in
    // turn, and when neither --desde nor --coords is set, --x and --y are both taken as given.
    if (parser.isSet("desde")) {
        geo::BoundaryCandidate ring = importBoundary(parser, parser.value("desde"), entry.CBHuso);
        appendLines(entry.MX, std::move(ring.x));
        appendLines(entry.MY, std::move(ring.y));
        return;
    }
    if (parser.isSet("coords")) {
        const QString path = parser.value("coords");
        const bool standardInput = path == "-";
        const std::string name = standardInput ? std::string("entrada estándar") : toStd(path);
        LineReader reader =
            standardInput ? LineReader::openStandardInput(name) : LineReader::openOrThrow(name);
        CoordPairs pairs = readCoordTable(reader, name, columnasOption(parser));
        appendLines(entry.MX, std::move(pairs.x));
        appendLines(entry.MY, std::move(pairs.y));
        return;
    }
    // Both files are read before either list is appended, so a failure in the second leaves the
    // entry without X values that have no Y.
    Lines xs = readLines(toStd(parser.value("x")));
    Lines ys = readLines(toStd(parser.value("y")));
    appendLines(entry.MX, std::move(xs));
    appendLines(entry.MY, std::move(ys));
}

ParcelEntry entryFromOptions(const QCommandLineParser& parser)
{
    ParcelEntry entry;
    entry.ERefCatas = toStd(parser.value("ref"));
    entry.ESup = toStd(parser.value("sup"));
    // The zone has to be in the entry before loadCoordinates(), which passes it to
    // importBoundary() for projecting a geographic file.
    entry.CBHuso = toStd(parser.value("huso"));
    loadCoordinates(parser, entry);
    return entry;
}

void loadTemplate(xml::Document& document, const QCommandLineParser& parser, const char* name)
{
    if (parser.isSet("plantilla")) {
        document.loadFile(toStd(parser.value("plantilla")));
        return;
    }
    const std::string exeDir = toStd(QCoreApplication::applicationDirPath());
    const auto path = findDataFile(name, exeDir);
    if (!path)
        throw PlatformError(std::string("No se encuentra la plantilla ") + name + " en " +
                            dataFileFolderList(exeDir) + ".");
    document.loadFile(*path);
}

OutputTarget::OutputTarget(const QString& value, const QString& name)
{
    // For a named file folder_ stays null, and deliver() takes that as the sign that there is
    // nothing to copy.
    if (value != "-") {
        path_ = toStd(value);
        return;
    }
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid())
        throw PlatformError("No se puede crear una carpeta temporal para la salida: " +
                            toStd(folder_->errorString()) + ".");
    path_ = toStd(folder_->filePath(name));
}

void OutputTarget::deliver() const
{
    if (!folder_)
        return;
    std::FILE* in = sys::openStream(path_, "rb");
    if (!in)
        throwFileError("No se puede leer el fichero", path_, errno);
    char buffer[1 << 16];
    // fread() returns fewer bytes than asked at the end of the file, and just that many are
    // written: a file of 70000 bytes goes out as 65536 and then 4464.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, got, stdout);
    std::fclose(in);
    std::fflush(stdout);
}

Outcome OutputTarget::deliverIfDone(Outcome outcome) const
{
    // A command that was stopped or cancelled puts nothing on standard output, so a program
    // reading it does not get a partial file.
    if (outcome == Outcome::Done)
        deliver();
    return outcome;
}

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

ChunkedOutput::ChunkedOutput()
{
    // flushIfFull() runs after a piece is appended, so the buffer may pass kChunkBytes by the
    // length of that piece. The extra 256 bytes let it do so without reallocating, as long as the
    // pieces are short.
    text_.reserve(kChunkBytes + 256);
}

ChunkedOutput::~ChunkedOutput()
{
    flush();
}

void ChunkedOutput::flush()
{
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    // Emptying the buffer here lets the destructor flush once more without repeating text that has
    // already gone out.
    text_.clear();
}

}  // namespace linderia::cli
