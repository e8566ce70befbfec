/*
 * Edits the coordinate texts in MX and MY in place and derives ESup from them. The two lists run
 * in parallel, line i of each making one vertex. The area command does the empty-line cleanup
 * itself but calls neither the comma nor the ring command.
 */
#include "parcel/EntryOps.h"

#include <algorithm>
#include <string>
#include <utility>

#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"
#include "parcel/Polygon.h"

namespace linderia {

namespace {

bool replaceFirstComma(Lines& lines)
{
    bool changed = false;
    for (std::string& line : lines) {
        // Later commas stay: "1,234,5" becomes "1.234,5".
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        line[comma] = '.';
        changed = true;
    }
    return changed;
}

void dropEmptyLines(Lines& lines)
{
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
}

const std::string& lastLine(const Lines& lines)
{
    // An empty list asks for index 0, because size() - 1 would wrap around.
    return lineAt(lines, lines.empty() ? 0 : lines.size() - 1);
}

}  // namespace

bool limpiaComas(ParcelEntry& entry, Dialogs& dialogs)
{
    // Both calls run before the test; joining them with || would skip MY once MX changed.
    const bool changedX = replaceFirstComma(entry.MX);
    const bool changedY = replaceFirstComma(entry.MY);
    if (!changedX && !changedY)
        return false;
    dialogs.message(msg::kCommasReplaced);
    return true;
}

void limpiaCoordenadas(ParcelEntry& entry)
{
    dropEmptyLines(entry.MX);
    dropEmptyLines(entry.MY);
}

bool cierraPoligono(ParcelEntry& entry, Dialogs& dialogs)
{
    const std::string firstX = lineAt(entry.MX, 0);
    const std::string firstY = lineAt(entry.MY, 0);
    // As texts, "10" and "10.0" differ. A difference in one list extends both, which keeps them
    // paired.
    if (firstX == lastLine(entry.MX) && firstY == lastLine(entry.MY))
        return false;
    entry.MX.push_back(firstX);
    entry.MY.push_back(firstY);
    dialogs.message(msg::kRingClosed);
    return true;
}

void fillAreaBox(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs)
{
    limpiaCoordenadas(entry);
    if (entry.MX.size() < 3 || entry.MY.size() < 3) {
        dialogs.message(msg::kTooFewCoordinates);
        return;
    }
    if (entry.MX.size() != entry.MY.size()) {
        dialogs.message(msg::kUnequalCounts);
        return;
    }
    // A value that is not a number is named with its list and its line, as the list shows it.
    for (const auto& [lines, list] :
         {std::pair{&entry.MX, "Coord. X"}, std::pair{&entry.MY, "Coord. Y"}}) {
        for (std::size_t i = 0; i < lines->size(); ++i) {
            try {
                // The result is discarded: this pass only locates a bad line before the area is
                // computed.
                MiStrToFloat((*lines)[i], settings);
            } catch (const PlatformError& error) {
                // i + 1 counts from one among the lines left after the cleanup.
                throw PlatformError(std::string(list) + ", línea " + std::to_string(i + 1) + ": " +
                                    error.what());
            }
        }
    }
    entry.ESup = formatArea(CalculaArea(entry, settings), settings);
}

}  // namespace linderia
