#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// lines are skipped in a table or list. `where` names the source in messages after "Línea N",
// e.g. "del archivo «a.txt»" ("del " + namedFile(path)). Throws PlatformError "Línea N del
// archivo «a.txt»: ..." at the first line whose X or Y column is missing or not a number, and
// when a point list of three or more values comes without `columns` to say which are X and Y:
// "tiene 4 valores: " and `columnsHint`, the front end's words for how to say them.
CoordPairs readCoordTable(LineSource& source, const std::string& where,
                          const std::optional<CoordColumns>& columns,
                          std::string_view columnsHint = "no se sabe cuáles son X e Y");

}  // namespace linderia

namespace linderia {

// A point list whose lines hold three or more values, which readCoordTable cannot read without
// being told its X and Y columns.
struct PointListShape {
    std::size_t values = 0;                      // the values of its first line of numbers
    std::vector<std::vector<std::string>> rows;  // its first lines of numbers, split into values
    CoordColumns proposed;                       // the columns the values make likely
};

// Reads the first lines of `source` and tells whether they make a point list that needs its
// columns named: values separated by blanks, three or more a line, under no header that names
// X and Y. The proposal takes the first column that reads as a UTM easting (100 000 to
// 999 999) for X and the first that reads as a northing (1 000 000 to 9 999 999) for Y; without
// both, the two columns after a first column of whole numbers (a point number), else the first
// two. Throws PlatformError as the source does.
std::optional<PointListShape> pointListShape(LineSource& source, std::size_t sampleLines = 8);

}  // namespace linderia

namespace linderia {

// The pairs of a text pasted into a coordinate list, when its first line that is not blank holds
// X and Y: separated by a tab or ";" (copied from a spreadsheet) or by blanks (two numbers), under
// an optional header. nullopt for a text of one value a line, which pastes as it is. Read as
// readCoordTable reads it, its messages calling the text "del " + `name` ("Línea 2 del texto
// pegado: ..."); throws PlatformError as it does.
std::optional<CoordPairs> pastedPairs(const std::string& text, const std::string& name);

}  // namespace linderia
