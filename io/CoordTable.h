#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "io/CoordFile.h"
#include "io/LineSource.h"

namespace linderia {

// Which columns of a point list hold X and Y, counted from 1.
struct CoordColumns {
    std::size_t x = 1;
    std::size_t y = 2;
};

// Reads a coordinate list in the forms people keep one in, deciding by its first line that is
// not blank:
// - "X blank Y", two numbers: every line is split as the coordinate text files are
//   (splitCoordLine), texts kept as they stand;
// - values separated by ";" or a tab (a decimal comma is read as a point), or by "," (decimal
//   point): a delimited table;
// - values separated by blanks, such as a total station's "N X Y Z code": a point list.
// A first line that is not numbers in the X and Y columns is a header; without `columns` it names
// them ("X"/"Este"/"Easting", "Y"/"Norte"/"Northing"), else X and Y are the first two. Blank
// lines are skipped in a table or list. `name` names the source in messages. Throws PlatformError
// "Línea N de "name": ..." at the first line whose X or Y column is missing or not a number,
// and when a point list of three or more values comes without `columns` to say which are X and Y.
CoordPairs readCoordTable(LineSource& source, const std::string& name,
                          const std::optional<CoordColumns>& columns);

}  // namespace linderia
