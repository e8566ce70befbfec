/*
 * Defines the options that say where a parcel's coordinates come from, checks how they are
 * combined and turns them into a ParcelEntry. There are three sources: one table, a pair of X and
 * Y files, or a ring taken from a drawing or GIS file. A command adds the options, parses, asks
 * coordinateUsageProblem whether the combination is right, and then loads the entry. The loading
 * functions do not repeat that check, so they rely on the caller having made it.
 */
#include "cli/CoordinateOptions.h"

#include <QStringList>
#include <utility>

#include "io/LineReader.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"

namespace linderia::cli {
namespace {

// The lines of a text file, read as the coordinate files are. Throws PlatformError naming the
// file when it cannot be read.
Lines readLines(const std::string& path)
{
    LineReader reader = LineReader::openOrThrow(path);
    Lines lines;
    for (std::string_view line; reader.nextView(line);)
        lines.emplace_back(line);
    return lines;
}

}  // namespace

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

void addProjectionZoneOption(QCommandLineParser& parser)
{
    // Because of the default, value("huso") gives 30 when the option is absent, so the zone check
    // in parseCommand and the entry's zone both get a usable value.
    parser.addOption(
        {"huso", "Con --desde, huso UTM al que se proyecta un archivo geográfico.", "ZONA", "30"});
}

Result<std::optional<int>> elementOption(const QCommandLineParser& parser)
{
    // There are three outcomes: not given is a success holding nullopt, a valid number is a
    // success holding it, and anything else is a problem.
    if (!parser.isSet("elemento"))
        return std::optional<int>();
    bool number = false;
    const int elemento = parser.value("elemento").toInt(&number);
    // toInt clears the flag for text such as "2a" or an empty value; "0" and "-1" do parse and are
    // refused by the range test.
    if (!number || elemento < 1)
        return Problem{"--elemento toma un número desde 1"};
    return std::optional<int>(elemento);
}

std::optional<CoordColumns> columnsOption(const QCommandLineParser& parser)
{
    if (!parser.isSet("columnas"))
        return std::nullopt;
    const QStringList parts = parser.value("columnas").split(',');
    bool xNumber = false;
    bool yNumber = false;
    // "2" and "1,2,3" stop here, before parts[1] is read; the size has to be tested before
    // indexing.
    if (parts.size() != 2)
        return std::nullopt;
    const int x = parts[0].trimmed().toInt(&xNumber);
    const int y = parts[1].trimmed().toInt(&yNumber);
    // "2, 3" passes thanks to the trimming, while "0,1" fails the range test and "2,2" would use
    // one column for both axes. Refusing values under 1 also keeps a negative number from wrapping
    // in the casts below.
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
    // Counts the sources given, with --x and --y together as one: none gives 0, --coords with --x
    // gives 2, and just 1 is accepted. A lone --x also counts 1, so the next test has to catch it.
    if (int(coords) + int(xy) + int(desde) != 1)
        return "indique --coords FILE, o bien --x FILE y --y FILE, o bien --desde FILE";
    if (xy && !(parser.isSet("x") && parser.isSet("y")))
        return "--x y --y van juntas";
    if (!desde && (parser.isSet("capa") || parser.isSet("elemento")))
        return "--capa y --elemento van con --desde";
    if (parser.isSet("columnas") && !coords)
        return "--columnas va con --coords";
    // columnsOption returns nullopt both when the option is absent and when it is malformed; with
    // isSet true, it can only be malformed.
    if (parser.isSet("columnas") && !columnsOption(parser))
        return "--columnas toma dos números de columna desde 1, como 2,3";
    // An absent --elemento counts as success here, so just a bad number is reported.
    if (const Result<std::optional<int>> elemento = elementOption(parser); !elemento)
        return fromStd(elemento.problem().text);
    return {};
}

Result<ParcelEntry> coordinatesFromOptions(const QCommandLineParser& parser)
{
    ParcelEntry entry;
    entry.CBHuso = toStd(parser.value("huso"));
    if (parser.isSet("desde")) {
        Result<geo::BoundaryCandidate> ring =
            importBoundary(parser, parser.value("desde"), entry.CBHuso);
        // The problem is passed on instead of an entry with empty lists, so the caller can stop
        // with its message.
        if (!ring)
            return ring.problem();
        appendLines(entry.MX, std::move(ring->x));
        appendLines(entry.MY, std::move(ring->y));
        return entry;
    }
    if (parser.isSet("coords")) {
        const QString path = parser.value("coords");
        // The name "-" stands for standard input, which has no path; the messages then use a
        // description in place of a file name.
        const bool standardInput = path == "-";
        const std::string name = standardInput ? std::string("entrada estándar") : toStd(path);
        LineReader reader =
            standardInput ? LineReader::openStandardInput(name) : LineReader::openOrThrow(name);
        const std::string where =
            standardInput ? std::string("de la entrada estándar") : "del " + namedFile(name);
        CoordPairs pairs =
            readCoordTable(reader, where, columnsOption(parser),
                           "indique con --columnas cuáles son X e Y (por ejemplo --columnas 2,3)");
        appendLines(entry.MX, std::move(pairs.x));
        appendLines(entry.MY, std::move(pairs.y));
        return entry;
    }
    // Reached when neither --desde nor --coords is given, which after the usage check means that
    // --x and --y both are.
    Lines xs = readLines(toStd(parser.value("x")));
    Lines ys = readLines(toStd(parser.value("y")));
    appendLines(entry.MX, std::move(xs));
    appendLines(entry.MY, std::move(ys));
    return entry;
}

Result<ParcelEntry> entryFromOptions(const QCommandLineParser& parser)
{
    Result<ParcelEntry> entry = coordinatesFromOptions(parser);
    // The reference and the area are set on a loaded entry only; a problem is returned unchanged.
    // An option that was not given leaves its field empty.
    if (entry) {
        entry->ERefCatas = toStd(parser.value("ref"));
        entry->ESup = toStd(parser.value("sup"));
    }
    return entry;
}

}  // namespace linderia::cli
