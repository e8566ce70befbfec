/*
 * Exercises the operations that clean, close and measure a parcel entry, whose MX and MY lists
 * hold coordinates as lines of text. The tests build an entry, run an operation that changes it in
 * place, then read back the lists or ESup along with the messages ScriptedDialogs recorded. The
 * messages matter as much as the lists: they show whether the user was told of a change, once, or
 * stopped by a check. Where the written area depends on the decimal separator, the same entry runs
 * under a point and a comma.
 */
#include "parcel/EntryOps.h"

#include <string>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"

namespace linderia {
namespace {

using test::entryOf;
using test::ScriptedDialogs;

// The decimal separator decides how ESup is written. The coordinates themselves may use either
// one, so the same lists serve both settings.
const NumberSettings kPoint{"."};
const NumberSettings kComma{","};

// ---------------------------------------------------------------------------------------------
// Lines of a multi-line box.

TEST(Lines, SplitAtLineBreaks)
{
    EXPECT_EQ(splitLines("1\n2\n3"), (Lines{"1", "2", "3"}));
    // A break ends a line rather than starting one, so the break after "2" adds no third line, and
    // the carriage return goes with its line feed.
    EXPECT_EQ(splitLines("1\r\n2\r\n"), (Lines{"1", "2"}));
    EXPECT_EQ(splitLines("1\n\n2"), (Lines{"1", "", "2"}));
    // Empty text holds no line at all, while a lone break ends one empty line; the two cases must
    // stay distinct.
    EXPECT_EQ(splitLines(""), Lines{});
    EXPECT_EQ(splitLines("\n"), Lines{""});
    EXPECT_EQ(splitLines("\n\n"), (Lines{"", ""}));
    // A carriage return is part of a break only when a line feed follows; on its own it stays in
    // the line's text.
    EXPECT_EQ(splitLines("1\r2"), Lines{"1\r2"});
    EXPECT_EQ(splitLines(" 1 \n"), Lines{" 1 "});
}

TEST(Lines, JoinWithLineBreaks)
{
    EXPECT_EQ(joinLines({"1", "2"}), "1\n2");
    EXPECT_EQ(joinLines({}), "");
    // Breaks go between lines, so two empty lines give one break. splitLines reads that back as a
    // single empty line: a last empty line does not survive the round trip.
    EXPECT_EQ(joinLines({"", ""}), "\n");
    EXPECT_EQ(splitLines(joinLines({"1", "", "2"})), (Lines{"1", "", "2"}));
}

TEST(Lines, AMissingLineReadsEmpty)
{
    const Lines lines{"1"};
    EXPECT_EQ(lineAt(lines, 0), "1");
    // An index past the end gives an empty text instead of failing, so lists of unequal length can
    // be walked side by side.
    EXPECT_EQ(lineAt(lines, 1), "");
    EXPECT_EQ(lineAt(Lines{}, 0), "");
}

// ---------------------------------------------------------------------------------------------
// limpiaComas.

TEST(LimpiaComas, ReplacesTheFirstCommaOfEachLineAndTellsOnce)
{
    ScriptedDialogs dialogs;
    // "2,5,5" becomes "2.5,5": its second comma stays, which leaves a text that is still not a
    // number. Changes in both lists share a single message.
    ParcelEntry entry = entryOf({"1,5", "2,5,5", "3"}, {"4,25", "5", "6"});
    EXPECT_TRUE(limpiaComas(entry, dialogs));
    EXPECT_EQ(entry.MX, (Lines{"1.5", "2.5,5", "3"}));
    EXPECT_EQ(entry.MY, (Lines{"4.25", "5", "6"}));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{msg::kCommasReplaced});
}

TEST(LimpiaComas, TellsWhenOnlyYChanged)
{
    ScriptedDialogs dialogs;
    // X has nothing to replace here, so the result and the message must depend on both lists and
    // not on the first alone.
    ParcelEntry entry = entryOf({"1"}, {"2,5"});
    EXPECT_TRUE(limpiaComas(entry, dialogs));
    EXPECT_EQ(entry.MY, Lines{"2.5"});
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(LimpiaComas, WithoutCommasSaysNothing)
{
    ScriptedDialogs dialogs;
    ParcelEntry entry = entryOf({"1.5", "", " 2 "}, {"3"});
    EXPECT_FALSE(limpiaComas(entry, dialogs));
    EXPECT_EQ(entry.MX, (Lines{"1.5", "", " 2 "}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// limpiaCoordenadas.

TEST(LimpiaCoordenadas, DropsEveryEmptyLine)
{
    // Neighbouring empty lines, and empty ones at either end, are the cases a loop that erases
    // while it advances tends to skip.
    ParcelEntry entry = entryOf({"1", "", "", "2"}, {"", "3", "4", ""});
    limpiaCoordenadas(entry);
    EXPECT_EQ(entry.MX, (Lines{"1", "2"}));
    EXPECT_EQ(entry.MY, (Lines{"3", "4"}));
}

TEST(LimpiaCoordenadas, KeepsBlankLines)
{
    // Only lines of zero length go. A blank or a tab is content, so it keeps its place and still
    // counts as a line.
    ParcelEntry entry = entryOf({"1", " ", "2"}, {"\t"});
    limpiaCoordenadas(entry);
    EXPECT_EQ(entry.MX, (Lines{"1", " ", "2"}));
    EXPECT_EQ(entry.MY, Lines{"\t"});
}

TEST(LimpiaCoordenadas, ShiftsEachListOnItsOwn)
{
    // The lists are compacted separately, so pairs can change. X "3" stood at index 4 beside Y
    // "4"; after the cleaning it stands at index 3 beside Y "3". The lengths may still differ
    // afterwards, here 5 and 6.
    ParcelEntry entry = entryOf({"0", "1", "2", "", "3", "4"}, {"0", "1", "2", "3", "4", "", "5"});
    limpiaCoordenadas(entry);
    EXPECT_EQ(entry.MX, (Lines{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(entry.MY, (Lines{"0", "1", "2", "3", "4", "5"}));
}

// ---------------------------------------------------------------------------------------------
// The ring closing.

TEST(CierraPoligono, AppendsTheFirstVertexWhenEitherListDiffers)
{
    ScriptedDialogs dialogs;
    // X already ends as it starts, and only Y differs ("2" against "3"). Both lists still get a
    // line, because adding one to Y alone would break the pairing by index.
    ParcelEntry entry = entryOf({"1", "5", "1"}, {"2", "6", "3"});
    EXPECT_TRUE(cierraPoligono(entry, dialogs));
    EXPECT_EQ(entry.MX, (Lines{"1", "5", "1", "1"}));
    EXPECT_EQ(entry.MY, (Lines{"2", "6", "3", "2"}));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{msg::kRingClosed});
}

TEST(CierraPoligono, LeavesAClosedRing)
{
    ScriptedDialogs dialogs;
    ParcelEntry entry = entryOf({"1", "5", "1"}, {"2", "6", "2"});
    EXPECT_FALSE(cierraPoligono(entry, dialogs));
    EXPECT_EQ(entry.MX.size(), 3u);
    EXPECT_EQ(entry.MY.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CierraPoligono, LeavesEmptyLists)
{
    ScriptedDialogs dialogs;
    ParcelEntry entry;
    EXPECT_FALSE(cierraPoligono(entry, dialogs));
    EXPECT_TRUE(entry.MX.empty());
    EXPECT_TRUE(entry.MY.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CierraPoligono, ComparesTextsNotValues)
{
    ScriptedDialogs dialogs;
    // "100" and "100.0" are the same number but different texts, so the ring counts as open and
    // gains a vertex that repeats the last one in value.
    ParcelEntry entry = entryOf({"100", "5", "100.0"}, {"2", "6", "2"});
    EXPECT_TRUE(cierraPoligono(entry, dialogs));
    EXPECT_EQ(entry.MX.back(), "100");
    EXPECT_EQ(entry.MY.back(), "2");
}

TEST(CierraPoligono, AppendsAnEmptyLineForAnEmptyList)
{
    ScriptedDialogs dialogs;
    // The missing first X reads as empty, which is what gets appended. X then has one line and Y
    // three, so closing does not even out the lengths.
    ParcelEntry entry = entryOf({}, {"2", "3"});
    EXPECT_TRUE(cierraPoligono(entry, dialogs));
    EXPECT_EQ(entry.MX, Lines{""});
    EXPECT_EQ(entry.MY, (Lines{"2", "3", "2"}));
}

// ---------------------------------------------------------------------------------------------
// "Cal. Área".

TEST(FillAreaBox, PutsTheRoundedAreaIntoESup)
{
    ScriptedDialogs dialogs;
    // A right triangle with legs of 10, so 10 * 10 / 2 = 50. The area is taken as if the ring were
    // closed, without adding the closing vertex to the lists.
    ParcelEntry entry = entryOf({"10", "20", "20"}, {"10", "10", "20"});
    entry.ESup = "old";
    fillAreaBox(entry, kPoint, dialogs);
    EXPECT_EQ(entry.ESup, "50");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(entry.MX.size(), 3u) << "the ring is not closed";
}

TEST(FillAreaBox, WritesTheLocaleSeparatorAndRoundsToFourDecimals)
{
    // The sums are exact here: the area is the double 123.456789.
    for (const auto& [settings, expected] :
         {std::pair{kPoint, "123.4568"}, std::pair{kComma, "123,4568"}}) {
        ScriptedDialogs dialogs;
        // A rectangle 1 wide and 123.456789 high. The last Y uses a comma under both settings, so
        // reading accepts either separator while writing follows the setting.
        ParcelEntry entry = entryOf({"0", "1", "1", "0"}, {"0", "0", "123.456789", "123,456789"});
        fillAreaBox(entry, settings, dialogs);
        EXPECT_EQ(entry.ESup, expected);
    }
}

TEST(FillAreaBox, SmallParcelFarFromTheOriginKeepsItsLastDecimals)
{
    // 20.49945 m² exactly: the dropped 5 does not round up.
    for (const auto& [settings, expected] :
         {std::pair{kPoint, "20.4994"}, std::pair{kComma, "20,4994"}}) {
        ScriptedDialogs dialogs;
        // The product of two such coordinates is near 3.3E12, where neighbouring doubles lie about
        // 0.0005 apart. Summing raw products in double could therefore spoil the fourth decimal.
        ParcelEntry entry = entryOf({"724282.20", "724281.65", "724282.55", "724289.78"},
                                    {"4593866.44", "4593863.65", "4593861.41", "4593863.95"});
        fillAreaBox(entry, settings, dialogs);
        EXPECT_EQ(entry.ESup, expected);
    }
}

TEST(FillAreaBox, TinyAreaKeepsItsExponentAndRoundsToZero)
{
    // 7.6E-7 m² in the general format: the rounding reads its exponent, never "7.6".
    for (const auto& [settings, expected] :
         {std::pair{kPoint, "0.0000"}, std::pair{kComma, "0,0000"}}) {
        ScriptedDialogs dialogs;
        // Half of 0.001 * 0.00152 is 7.6E-7. Rounding the leading text alone would show an area of
        // 7.6.
        ParcelEntry entry = entryOf({"0", "0.001", "0"}, {"0", "0", "0.00152"});
        fillAreaBox(entry, settings, dialogs);
        EXPECT_EQ(entry.ESup, expected);
    }
}

TEST(FillAreaBox, DropsEmptyLinesFirst)
{
    ScriptedDialogs dialogs;
    // The lists have 7 and 5 lines, but 4 each once the empty ones go. The counts are compared
    // after the cleaning, and the square of side 10 gives 100.
    ParcelEntry entry = entryOf({"", "0", "10", "", "10", "0", ""}, {"0", "0", "10", "10", ""});
    fillAreaBox(entry, kPoint, dialogs);
    EXPECT_EQ(entry.ESup, "100");
    EXPECT_EQ(entry.MX, (Lines{"0", "10", "10", "0"}));
    EXPECT_EQ(entry.MY, (Lines{"0", "0", "10", "10"}));
}

TEST(FillAreaBox, OfAZeroAreaWritesZero)
{
    ScriptedDialogs dialogs;
    // An exact zero is written by the general format as "0" and has no decimals to round, unlike
    // the tiny area above that ends as "0.0000".
    ParcelEntry entry = entryOf({"5", "5", "5"}, {"5", "5", "5"});
    fillAreaBox(entry, kPoint, dialogs);
    EXPECT_EQ(entry.ESup, "0");
}

struct CountCase {
    const char* name;
    Lines xs;
    Lines ys;
    const char* message;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
    // failure would show the bytes of the struct.
    friend void PrintTo(const CountCase& row, std::ostream* out) { *out << row.name; }
};

class FillAreaBoxCounts : public testing::TestWithParam<CountCase> {};

// A failed count must show exactly one message and leave the earlier ESup in place, so the command
// ends before anything is written to the box.
TEST_P(FillAreaBoxCounts, ShowTheFirstFailedCheckAndStop)
{
    const CountCase& c = GetParam();
    ScriptedDialogs dialogs;
    ParcelEntry entry = entryOf(c.xs, c.ys);
    entry.ESup = "7";
    fillAreaBox(entry, kPoint, dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message}) << " in case " << c.name;
    EXPECT_EQ(entry.ESup, "7") << " in case " << c.name;
}

// The order of the checks shows in the rows with 2 and 5 lines: they are both unequal and too
// short, and the message is the one for too few. "EmptyLinesDoNotCount" has four X lines of which
// two hold text, so it also fails as too few.
INSTANTIATE_TEST_SUITE_P(
    EntryOps, FillAreaBoxCounts,
    testing::Values(
        CountCase{"ThreeAndFour", {"1", "2", "3"}, {"1", "2", "3", "4"}, msg::kUnequalCounts},
        CountCase{"TwoAndFive", {"1", "2"}, {"1", "2", "3", "4", "5"}, msg::kTooFewCoordinates},
        CountCase{"FiveAndTwo", {"1", "2", "3", "4", "5"}, {"1", "2"}, msg::kTooFewCoordinates},
        CountCase{
            "EmptyLinesDoNotCount", {"1", "", "2", ""}, {"1", "2", "3"}, msg::kTooFewCoordinates},
        CountCase{"NoLines", {}, {}, msg::kTooFewCoordinates}),
    [](const testing::TestParamInfo<CountCase>& row) { return std::string(row.param.name); });

TEST(FillAreaBox, ALineThatIsNotANumberKeepsESup)
{
    ScriptedDialogs dialogs;
    ParcelEntry entry = entryOf({"0", "", "10", "1.2.3"}, {"0", "0", "10"});
    entry.ESup = "42";
    try {
        fillAreaBox(entry, kComma, dialogs);
        FAIL() << "expected a PlatformError";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Coord. X, línea 3: «1.2.3» no es un número válido.")
            << "the line as the list shows it, its empty line removed";
    }
    EXPECT_EQ(entry.ESup, "42");
    EXPECT_EQ(entry.MX, (Lines{"0", "10", "1.2.3"})) << "the empty line stays removed";
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace linderia
