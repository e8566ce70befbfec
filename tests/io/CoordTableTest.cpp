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

// Gives the reader its lines from memory. The name passed here is the one that appears in the
// expected errors, and without columns the reader has to work them out from the lines.
CoordPairs readText(const std::vector<std::string>& lines, std::optional<CoordColumns> columns = {})
{
    LineList source(lines);
    return readCoordTable(source, "del archivo «puntos.txt»", columns);
}

struct TableCase {
    const char* what;
    std::vector<std::string> lines;
    std::optional<CoordColumns> columns;
    Lines x;
    Lines y;
};

// In the plain form an empty line is kept as an empty pair, the comma in "1,5" stays and a third
// value remains in Y. In the separated tables empty lines are skipped, blanks and quotes around
// values go, and decimal commas become points. A header sets the order, so "Norte, Este" puts X in
// the second column. Columns given by the caller count from 1; a header above them is still
// skipped.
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
        // Adds the description of the row to any failure below, as the loop would not otherwise
        // tell which form failed.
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
    const std::vector<ErrorCase> cases{
        {{"x;y", "1;2", "35508O;4110030"},
         {},
         "Línea 3 del archivo «puntos.txt»: «35508O» no es una coordenada X."},
        {{"1 355080.5 3110030.75", "2 355090"},
         CoordColumns{2, 3},
         "Línea 2 del archivo «puntos.txt»: tiene 2 valores y la coordenada Y es la columna 3."},
        {{"", "1 355080.5 3110030.75 101.9"},
         {},
         "Línea 2 del archivo «puntos.txt»: tiene 4 valores: no se sabe cuáles son X e Y."},
        {{"355080.5,4110030.75", "355090,5,4110040"},
         {},
         "Línea 2 del archivo «puntos.txt»: tiene 3 valores y la primera línea 2 (¿una coma "
         "decimal en un "
         "archivo separado por comas?)."},
    };
    for (const ErrorCase& c : cases) {
        try {
            readText(c.lines, c.columns);
            // Reached when nothing was thrown; it records the failure and the loop goes on with
            // the next row.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PlatformError& error) {
            // This compares the text and not the pointers, because one side is a std::string.
            // Where both are C strings, as in the next test, EXPECT_STREQ is needed.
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
        // Never reports the end, so the reader can find out that there is no more only by asking
        // for another line.
        bool atEnd() override { return false; }
        bool nextView(std::string_view& line) override
        {
            // After the three lines the fourth request throws instead of returning false, which is
            // a failed read and not an end of file.
            if (next_ == lines_.size())
                throw PlatformError("Error al leer la línea 4 del archivo «puntos.txt»");
            // The view points into lines_, so the text stays valid for as long as the source does.
            line = lines_[next_++];
            return true;
        }

    private:
        std::vector<std::string> lines_{"x;y", "35508O;4110030", "1;2"};
        std::size_t next_ = 0;
    };
    FailsAtTheEnd source;
    try {
        readCoordTable(source, "del archivo «puntos.txt»", std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "Error al leer la línea 4 del archivo «puntos.txt»");
    }
}

// Which files need their columns named, and the columns proposed for them.
TEST(PointListShapeTest, AsksOnlyForPointListsOfThreeOrMoreValues)
{
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::optional<CoordColumns> proposed;  // nullopt: no question
    } cases[] = {
        {"X blank Y", {"440050.2 4480012.5"}, std::nullopt},
        {"table", {"440050,2;4480012,5;3"}, std::nullopt},
        {"header naming X and Y", {"N X Y Z", "1 440050 4480012 3"}, std::nullopt},
        {"total station with codes", {"", "1 440050.2 4480012.5 650 LINDE"}, CoordColumns{2, 3}},
        {"Y before X", {"4480012.5 440050.2 650"}, CoordColumns{2, 1}},
        {"numbered, small local values", {"1 50.2 12.5 3", "2 60 20 3"}, CoordColumns{2, 3}},
        {"unnumbered, small local values", {"50.2 12.5 3"}, CoordColumns{1, 2}},
        {"header naming ESTE and NORTE", {"PUNTO ESTE NORTE", "7 440050 4480012"}, std::nullopt},
        {"header naming nothing", {"PUNTO A B COTA", "7 440050 4480012 3"}, CoordColumns{2, 3}},
    };
    for (const auto& c : cases) {
        LineList source(c.lines);
        const std::optional<PointListShape> shape = pointListShape(source);
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(shape.has_value(), c.proposed.has_value()) << c.what;
        // Both are empty here: no question was expected and none came.
        if (!shape)
            continue;
        EXPECT_EQ(shape->proposed.x, c.proposed->x) << c.what;
        EXPECT_EQ(shape->proposed.y, c.proposed->y) << c.what;
        EXPECT_GE(shape->values, 3u) << c.what;
    }
}

// Text pasted into a list: pairs from a spreadsheet or a text file, or one value a line.
TEST(PastedPairsTest, TellsPairsFromOneValueALine)
{
    // An empty result means that the text is no list of pairs, which is different from an error:
    // one value a line and empty text are both ordinary input.
    EXPECT_FALSE(pastedPairs("440050.2\n440060\n", "texto"));
    EXPECT_FALSE(pastedPairs("", "texto"));
    // Pasted pairs follow the table rules: the header is skipped and "440050,2" becomes
    // "440050.2". The last line needs no line end.
    const std::optional<CoordPairs> tabs = pastedPairs("X\tY\r\n440050,2\t4480012,5\r\n1\t2", "t");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->x, (Lines{"440050.2", "1"}));
    EXPECT_EQ(tabs->y, (Lines{"4480012.5", "2"}));
    const std::optional<CoordPairs> semicolons = pastedPairs("440050,2;4480012,5\n", "t");
    ASSERT_TRUE(semicolons);
    EXPECT_EQ(semicolons->y, (Lines{"4480012.5"}));
    const std::optional<CoordPairs> blanks = pastedPairs("440050.2 4480012.5\n440060 4480020", "t");
    ASSERT_TRUE(blanks);
    EXPECT_EQ(blanks->x, (Lines{"440050.2", "440060"}));
    // Once the text is taken for pairs, a value that is no number throws. It does not fall back to
    // the empty result, which would pass for one value a line.
    EXPECT_THROW(pastedPairs("1\t2\n3\tx\n", "texto pegado"), PlatformError);
}

}  // namespace
}  // namespace linderia
