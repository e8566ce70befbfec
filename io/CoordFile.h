#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "parcel/ParcelEntry.h"

namespace linderia {

// The X and Y texts of a coordinate text file, in file order.
struct CoordPairs {
    Lines x;
    Lines y;
};

// Splits one line of a coordinate text file: X is the text before the first blank, Y the text
// after the blank run that follows it, to the end of the line. A line without a blank gives an
// empty X and the whole line as Y; a tab is not a blank. Never fails.
std::pair<std::string, std::string> splitCoordLine(std::string_view line);

// Reads every line of the file at `path` and splits it. Throws PlatformError naming the file
// when it cannot be opened or read; nothing is returned in part.
CoordPairs readCoordFile(const std::string& path);

// Writes line i as "X Y" followed by CR LF, for every line of the lists (which must have the
// same length); empty lists give an empty file. The file is replaced only when complete: on
// PlatformError (naming the file: a folder, no access, disk full) an earlier file stays as it was.
void writeCoordFile(const std::string& path, const Lines& x, const Lines& y);

}  // namespace linderia
