// Coordinate lists in the forms people keep them: "X Y", CSV with any of three separators, point
// lists of a total station.

#include "io/CoordTable.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parcel/Errors.h"

namespace linderia {
namespace {

// The lines come from memory; puntos.txt is the name quoted in error messages, not a file on disk.
CoordPairs readText(const std::vector<std::string>& lines, std::optional<CoordColumns> columns = {})
{
    LineList source(lines);
    return readCoordTable(source, "puntos.txt", columns);
}

struct TableCase {
    const char* what;
    std::vector<std::string> lines;
    // Column numbers count from 1, X first: CoordColumns{2, 3} skips the point number in "1
    // 355080.5 3110030.75". Left empty, the columns follow from the header or from the two values
    // of a line.
    std::optional<CoordColumns> columns;
    Lines x;
    Lines y;
};

// The forms treat lines differently. With "X blank Y" an empty line stays as an empty pair and 1,5
// keeps its comma; in the separated forms empty lines are skipped, blanks and quotes around values
// are removed, and 355080,5 becomes 355080.5. Columns given by the caller win over a header, which
// is still not taken as data.
TEST(CoordTableTest, ReadsEachFormWithOrWithoutHeader)
{
    const std::vector<TableCase> cases{
        {"X blank Y keeps every line as the coordinate files split it",
         {"10 20", "", "1,5   2,5", "30 40 50"},
         {},
         {"10", "", "1,5", "30"},
         {"20", "", "2,5", "40 50"}},
        {"comma CSV, header naming the columns",
         {"punto,x,y,cota", "1,355080.5,4110030.75,101.9", "", "2,355090,4110040,102"},
         {},
         {"355080.5", "355090"},
         {"4110030.75", "4110040"}},
        {"semicolon, decimal comma, no header",
         {"355080,5;4110030,75", " 355090 ; 4110040 "},
         {},
         {"355080.5", "355090"},
         {"4110030.75", "4110040"}},
        {"tab with a Spanish header and quoted values",
         {"Norte\tEste", "\"4110030,75\"\t\"355080,5\""},
         {},
         {"355080.5"},
         {"4110030.75"}},
        {"total station point list N X Y Z code",
         {"1 355080.5 3110030.75 101.9 LINDE", "2  355090.25\t3110040 102.1"},
         CoordColumns{2, 3},
         {"355080.5", "355090.25"},
         {"3110030.75", "3110040"}},
        {"columns given over a header",
         {"id;y;x", "7;4110030;355080"},
         CoordColumns{3, 2},
         {"355080"},
         {"4110030"}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CoordPairs pairs = readText(c.lines, c.columns);
        EXPECT_EQ(pairs.x, c.x);
        EXPECT_EQ(pairs.y, c.y);
    }
}

TEST(CoordTableTest, LineThatCannotBeReadStopsWithItsNumber)
{
    struct ErrorCase {
        std::vector<std::string> lines;
        std::optional<CoordColumns> columns;
        std::string message;
    };
    // The bad value 35508O ends in the letter O, not in a zero. In the last case 355090,5,4110040
    // splits into three values where the first line had two, and that change in number is what
    // gives the decimal comma away.
    const std::vector<ErrorCase> cases{
        {{"x;y", "1;2", "35508O;4110030"},
         {},
         "Línea 3 de \"puntos.txt\": «35508O» no es una coordenada X."},
        {{"1 355080.5 3110030.75", "2 355090"},
         CoordColumns{2, 3},
         "Línea 2 de \"puntos.txt\": tiene 2 valores y la coordenada Y es la columna 3."},
        {{"", "1 355080.5 3110030.75 101.9"},
         {},
         "Línea 2 de \"puntos.txt\": tiene 4 valores: indique con --columnas cuáles son X e Y (por "
         "ejemplo --columnas 2,3)."},
        {{"355080.5,4110030.75", "355090,5,4110040"},
         {},
         "Línea 2 de \"puntos.txt\": tiene 3 valores y la primera línea 2 (¿una coma decimal en un "
         "archivo separado por comas?)."},
    };
    for (const ErrorCase& c : cases) {
        try {
            readText(c.lines, c.columns);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// The lines are taken as they are read, but a bad line is reported only once every line is
// read: a read that fails further on is what the user hears about, and a program piping the list
// in is never cut off halfway.
TEST(CoordTableTest, ReadFailureAfterABadLineIsWhatIsReported)
{
    class FailsAtTheEnd : public LineSource {
    public:
        // Never announces the end, so the reader has to ask for a fourth line and meets the
        // failure there.
        bool atEnd() override { return false; }
        bool nextView(std::string_view& line) override
        {
            if (next_ == lines_.size())
                throw PlatformError("Error al leer la línea 4 del fichero \"puntos.txt\"");
            // The view points into lines_, which does not change, so it stays valid as long as the
            // source lives.
            line = lines_[next_++];
            return true;
        }

    private:
        std::vector<std::string> lines_{"x;y", "35508O;4110030", "1;2"};
        std::size_t next_ = 0;
    };
    FailsAtTheEnd source;
    try {
        readCoordTable(source, "puntos.txt", std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        // Both sides are C strings, so EXPECT_EQ would compare addresses and not the text.
        EXPECT_STREQ(error.what(), "Error al leer la línea 4 del fichero \"puntos.txt\"");
    }
}

}  // namespace
}  // namespace linderia
