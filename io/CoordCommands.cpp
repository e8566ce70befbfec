#include "io/CoordCommands.h"

#include <fstream>
#include <optional>
#include <string>

#include "io/CoordFile.h"
#include "io/CoordTable.h"
#include "io/LineReader.h"
#include "parcel/EntryOps.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

constexpr const char* kUnequalCoordCounts =
    "Error. Debe haber el mismo número de coordenadas en X que en Y.";

// A text file has no NUL byte: one among the first bytes makes the file a program, a picture or a
// document of some application, whose bytes would otherwise come in as "coordinates".
void refuseBinary(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;  // the reader says why it cannot be opened
    char head[64 * 1024];
    file.read(head, sizeof head);
    if (std::string_view(head, static_cast<std::size_t>(file.gcount())).find('\0') !=
        std::string_view::npos)
        throw PlatformError("El " + namedFile(path) +
                            " no es de texto: no se ha cargado ninguna coordenada.");
}

// A value of an "X blank Y" line as the lists take it, with either decimal separator.
bool isCoordinate(const std::string& text)
{
    std::string value = text;
    if (const std::size_t comma = value.find(','); comma != std::string::npos)
        value[comma] = '.';
    return !value.empty() && parseLocaleNumber(value, NumberSettings{"."}).has_value();
}

// Every line of an "X blank Y" file holds two numbers, or nothing: a line with one of them
// missing or not a number would shift every vertex after it.
void checkPairs(const CoordPairs& pairs, const std::string& path)
{
    for (std::size_t i = 0; i < pairs.x.size(); ++i) {
        const std::string& x = pairs.x[i];
        const std::string& y = pairs.y[i];
        if (x.empty() && y.find_first_not_of(" \t") == std::string::npos)
            continue;
        const auto where = "Línea " + std::to_string(i + 1) + " del " + namedFile(path) + ": ";
        if (x.empty())
            throw PlatformError(where + "falta la coordenada X o la Y.");
        if (!isCoordinate(x))
            throw PlatformError(where + "«" + x + "» no es una coordenada X.");
        if (!isCoordinate(y))
            throw PlatformError(where + (y.empty() ? std::string("falta la coordenada Y.")
                                                   : "«" + y + "» no es una coordenada Y."));
    }
}

}  // namespace

Outcome guardaCoordenadas(ParcelEntry& entry, Dialogs& dialogs)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::SaveCoord);
    if (!file)
        return Outcome::Cancelled;
    limpiaComas(entry, dialogs);
    // Line i of MX pairs with line i of MY, so unequal counts stop here, before the chosen file is
    // opened for writing.
    if (entry.MX.size() != entry.MY.size()) {
        dialogs.message(kUnequalCoordCounts);
        return Outcome::Stopped;
    }
    writeCoordFile(*file, entry.MX, entry.MY);
    return Outcome::Done;
}

Outcome cargaCoordenadas(ParcelEntry& entry, Dialogs& dialogs)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::OpenCoord);
    if (!file)
        return Outcome::Cancelled;
    // Read and check the whole file before touching the lists, so a refused file leaves them as
    // they were.
    refuseBinary(*file);
    std::optional<CoordColumns> columns;
    {
        LineReader sample = LineReader::openOrThrow(*file);
        if (const std::optional<PointListShape> shape = pointListShape(sample)) {
            const std::optional<ColumnAnswer> answer = dialogs.askColumns(
                {*file, shape->rows, shape->values, shape->proposed.x, shape->proposed.y});
            if (!answer)
                return Outcome::Cancelled;
            columns = CoordColumns{answer->x, answer->y};
        }
    }
    LineReader reader = LineReader::openOrThrow(*file);
    CoordPairs pairs = readCoordTable(reader, "del " + namedFile(*file), columns);
    checkPairs(pairs, *file);
    appendLines(entry.MX, std::move(pairs.x));
    appendLines(entry.MY, std::move(pairs.y));
    return Outcome::Done;
}

}  // namespace linderia
