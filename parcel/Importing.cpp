/*
 * Runs an import on a scratch copy of the entry and changes the real lists only once it is Done,
 * has brought a vertex and any question is answered, so every earlier exit leaves them as they
 * were.
 */
#include "parcel/Importing.h"

#include <algorithm>
#include <string>
#include <utility>

namespace linderia {

namespace {

// One line with something other than spaces, tabs or carriage returns, in either list, is enough.
bool holdsVertices(const ParcelEntry& entry)
{
    const auto filled = [](const std::string& line) {
        return line.find_first_not_of(" \t\r") != std::string::npos;
    };
    return std::any_of(entry.MX.begin(), entry.MX.end(), filled) ||
           std::any_of(entry.MY.begin(), entry.MY.end(), filled);
}

}  // namespace

Outcome importaCoordenadas(ParcelEntry& entry, Dialogs& dialogs,
                           const std::function<Outcome(ParcelEntry&)>& import)
{
    ParcelEntry imported = entry;
    imported.MX.clear();
    imported.MY.clear();
    const Outcome outcome = import(imported);
    if (outcome != Outcome::Done)
        return outcome;
    if (!holdsVertices(imported))
        return outcome;  // a file without vertices takes nothing away
    bool replace = true;
    if (holdsVertices(entry)) {
        const std::optional<std::size_t> answer =
            dialogs.askChoice(kReplaceOrAdd, {kReplace, kAdd}, 0);
        if (!answer)
            return Outcome::Cancelled;
        // Index 0 is kReplace, 1 is kAdd.
        replace = *answer == 0;
    }
    if (replace) {
        // Only the two lists are moved back; the copy's other fields are discarded.
        entry.MX = std::move(imported.MX);
        entry.MY = std::move(imported.MY);
    } else {
        appendLines(entry.MX, std::move(imported.MX));
        appendLines(entry.MY, std::move(imported.MY));
    }
    return Outcome::Done;
}

}  // namespace linderia
