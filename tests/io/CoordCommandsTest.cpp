/*
 * Runs guardaCoordenadas and cargaCoordenadas against real files in a temporary folder, with the
 * user's choices queued beforehand in ScriptedDialogs. A call takes the next queued file answer,
 * then works on the X and Y lists of the ParcelEntry it is given. The tests compare the outcome,
 * the lists, the messages shown and the bytes on disk. Saving changes the lists before it writes,
 * so a stopped or failed save leaves points where commas were, while a load that is cancelled or
 * fails leaves the lists as they were.
 */
#include "io/CoordCommands.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "PlatformErrorText.h"
#include "parcel/Errors.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::entryOf;
using test::platformErrorText;
using test::readBytes;
using test::ScriptedDialogs;
using test::TempFolder;

const std::string kCommasReplaced =
    "Se han sustituido las comas por puntos. (Formato de coordenada correcto)";
const std::string kUnequalCounts =
    "Error. Debe haber el mismo número de coordenadas en X que en Y.";

TEST(GuardaCoordenadas, CancelChangesNothing)
{
    // Both values carry a comma, so commas replaced before the user has chosen a file would show
    // up in MX.
    ParcelEntry entry = entryOf({"1,5"}, {"2,5"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(guardaCoordenadas(entry, dialogs), Outcome::Cancelled);
    EXPECT_EQ(dialogs.fileDialogsShown, (std::vector<FileDialog>{FileDialog::SaveCoord}));
    EXPECT_EQ(entry.MX, (Lines{"1,5"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(GuardaCoordenadas, WritesThePairsWithCommasTurnedIntoPoints)
{
    TempFolder folder;
    const std::string path = folder.file("coords.txt");
    // Just the first comma of a value becomes a point: "4480010,5,5" turns into "4480010.5,5" and
    // is written that way. Commas in both lists still give a single message.
    ParcelEntry entry = entryOf({"450000,25", "450010"}, {"4480000", "4480010,5,5"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    EXPECT_EQ(guardaCoordenadas(entry, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kCommasReplaced}));
    EXPECT_EQ(entry.MX, (Lines{"450000.25", "450010"}));
    EXPECT_EQ(entry.MY, (Lines{"4480000", "4480010.5,5"}));
    EXPECT_EQ(readBytes(path), "450000.25 4480000\r\n450010 4480010.5,5\r\n");
}

// The commas are replaced before the counts are compared, which is why both messages appear, in
// that order. The comparison comes before the target is opened: an earlier file keeps its bytes
// and a new one is never created.
TEST(GuardaCoordenadas, UnequalCountsStopAndLeaveTheChosenFileUntouched)
{
    TempFolder folder;
    const std::string earlier = folder.write("earlier.txt", "1 2\r\n");
    const std::string fresh = folder.file("fresh.txt");
    for (const std::string& path : {earlier, fresh}) {
        // Built afresh for each path, because the command rewrites the commas in the entry it is
        // given.
        ParcelEntry entry = entryOf({"1,5", "2", "3"}, {"4", "5"});
        ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        EXPECT_EQ(guardaCoordenadas(entry, dialogs), Outcome::Stopped);
        EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kCommasReplaced, kUnequalCounts}));
        EXPECT_EQ(entry.MX, (Lines{"1.5", "2", "3"})) << "the commas stay normalised";
    }
    EXPECT_EQ(readBytes(earlier), "1 2\r\n");
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST(GuardaCoordenadas, UnwritableTargetThrowsAfterNormalisingTheCommas)
{
    TempFolder folder;
    ParcelEntry entry = entryOf({"1,5"}, {"2"});
    ScriptedDialogs dialogs;
    // A folder given as the file to save cannot be written. The exception leaves after the lists
    // were changed, and the change is not undone.
    dialogs.fileAnswers.push_back(folder.path().string());
    EXPECT_THROW(guardaCoordenadas(entry, dialogs), PlatformError);
    EXPECT_EQ(entry.MX, (Lines{"1.5"}));
}

// The pairs go to the end of each list on its own, without levelling lists of different length:
// one X and two Y grow to four and five. In this plain form a decimal comma is kept as written,
// and the empty last line adds an empty value to both lists.
TEST(CargaCoordenadas, AppendsThePairsAfterTheLinesAlreadyThere)
{
    TempFolder folder;
    const std::string path = folder.write("in.txt", "450000,5 4480000\r\n450010 4480010\r\n\r\n");
    ParcelEntry entry = entryOf({"1"}, {"2", "3"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    dialogs.fileAnswers.push_back(path);
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    EXPECT_EQ(entry.MX, (Lines{"1", "450000,5", "450010", ""}));
    EXPECT_EQ(entry.MY, (Lines{"2", "3", "4480000", "4480010", ""}));
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    // One line to begin with, plus three from each of the two loads.
    EXPECT_EQ(entry.MX.size(), 7u) << "loading the file again appends its pairs again";
    EXPECT_EQ(dialogs.fileDialogsShown,
              (std::vector<FileDialog>{FileDialog::OpenCoord, FileDialog::OpenCoord}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.columnQuestions.empty());
}

// The forms a surveyor's files come in: a spreadsheet's table, a total station's point list.
TEST(CargaCoordenadas, ReadsTablesAndPointListsAsTheCommandLineDoes)
{
    // The header is skipped and decimal commas become points, unlike in the plain "X Y" form,
    // where "450000,5" is loaded unchanged. The semicolons separate the values, so a comma can be
    // part of a number.
    TempFolder folder;
    ScriptedDialogs dialogs;
    ParcelEntry entry;
    dialogs.fileAnswers.push_back(
        folder.write("hoja.csv", "X;Y\r\n440050,20;4480012,50\r\n440060,5;4480020\r\n"));
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    EXPECT_EQ(entry.MX, (Lines{"440050.20", "440060.5"}));
    EXPECT_EQ(entry.MY, (Lines{"4480012.50", "4480020"}));
    EXPECT_TRUE(dialogs.columnQuestions.empty());
}

// Five values a line do not tell which are X and Y, so the command asks once. The answer decides
// and not the proposal: 3 and 2 load the other way round from the proposed 2 and 3. Cancelling the
// question cancels the load with nothing added.
TEST(CargaCoordenadas, APointListAsksForItsColumnsProposingTheLikelyOnes)
{
    TempFolder folder;
    const std::string path = folder.write(
        "estacion.txt", "1 440050.20 4480012.50 651.3 LINDE\n2 440060.50 4480020.00 652.0 LINDE\n");
    struct Case {
        std::optional<ColumnAnswer> answer;
        Outcome outcome;
        Lines mx;
    };
    for (const Case& c : {Case{ColumnAnswer{2, 3}, Outcome::Done, {"440050.20", "440060.50"}},
                          Case{ColumnAnswer{3, 2}, Outcome::Done, {"4480012.50", "4480020.00"}},
                          Case{std::nullopt, Outcome::Cancelled, {}}}) {
        ParcelEntry entry;
        ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        dialogs.columnAnswers.push_back(c.answer);
        EXPECT_EQ(cargaCoordenadas(entry, dialogs), c.outcome);
        EXPECT_EQ(entry.MX, c.mx);
        ASSERT_EQ(dialogs.columnQuestions.size(), 1u);
        const ColumnQuestion& asked = dialogs.columnQuestions[0];
        EXPECT_EQ(asked.values, 5u);
        EXPECT_EQ(asked.x, 2u);
        EXPECT_EQ(asked.y, 3u);
        ASSERT_EQ(asked.rows.size(), 2u);
        // Column numbers in questions and answers count from 1, but the rows shown are indexed
        // from 0: rows[1][4] is the fifth value of the second line.
        EXPECT_EQ(asked.rows[1][4], "LINDE");
    }
}

// A file the lists cannot take whole is refused with the line at fault, and nothing is taken.
TEST(CargaCoordenadas, RefusesABinaryFileOrALineThatIsNotANumber)
{
    TempFolder folder;
    // The first row gives its length, 26, because the text holds NUL bytes and would otherwise end
    // at the first of them. In y.txt the Y is all that follows the first blank run, so the stray 7
    // becomes part of the value refused.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // after the file's path
    } cases[] = {
        {"plano.txt", std::string("AC1027\0\0\x01\x02 450000 4480000\n", 26),
         "» no es de texto: no se ha cargado ninguna coordenada."},
        {"o.txt", "450000 4480000\n4500O0 4480010\n", "«4500O0» no es una coordenada X."},
        {"y.txt", "450000 4480000\n450010 4480010 7\n", "«4480010 7» no es una coordenada Y."},
        {"falta.txt", "450000 4480000\n450010\n", "falta la coordenada X o la Y."},
        {"tabla.csv", "X;Y\n450000;4480000\n450010;-\n", "«-» no es una coordenada Y."},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write(c.name, c.bytes);
        ParcelEntry entry = entryOf({"1"}, {"2"});
        ScriptedDialogs dialogs;
        dialogs.fileAnswers.push_back(path);
        const std::optional<std::string> error =
            platformErrorText([&] { cargaCoordenadas(entry, dialogs); });
        // Ends the test when nothing was thrown, since the checks below dereference the text.
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(path), std::string::npos) << *error;
        EXPECT_TRUE(error->ends_with(c.message)) << *error;
        if (std::string(c.name) != "plano.txt") {
            EXPECT_NE(error->find(std::string(c.name) == "tabla.csv" ? "Línea 3 " : "Línea 2 "),
                      std::string::npos)
                << *error;
        }
        // The text files begin with a good pair, and not even that one may reach the lists.
        EXPECT_EQ(entry.MX, (Lines{"1"}));
        EXPECT_EQ(entry.MY, (Lines{"2"}));
    }
}

TEST(CargaCoordenadas, CancelOrAnUnreadableFileLeavesTheLists)
{
    TempFolder folder;
    ParcelEntry entry = entryOf({"1"}, {"2"});
    // One entry and one queue serve the three calls: the first is cancelled, the second gets a
    // missing file and the third a folder. Anything a call left behind would show in the lists at
    // the end.
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(std::nullopt);
    dialogs.fileAnswers.push_back(folder.file("missing.txt"));
    dialogs.fileAnswers.push_back(folder.path().string());
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Cancelled);
    EXPECT_THROW(cargaCoordenadas(entry, dialogs), PlatformError);
    EXPECT_THROW(cargaCoordenadas(entry, dialogs), PlatformError);
    EXPECT_EQ(entry.MX, (Lines{"1"}));
    EXPECT_EQ(entry.MY, (Lines{"2"}));
}

TEST(CoordinateCommands, SavedListsLoadBackIntoEmptyLists)
{
    TempFolder folder;
    const std::string path = folder.file("round.txt");
    ParcelEntry saved =
        entryOf({"450000,123", "450010.5", "450020"}, {"4480000.1", "4480010", "4480020"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    dialogs.fileAnswers.push_back(path);
    ASSERT_EQ(guardaCoordenadas(saved, dialogs), Outcome::Done);
    ParcelEntry loaded;
    ASSERT_EQ(cargaCoordenadas(loaded, dialogs), Outcome::Done);
    // Compared with the saved entry as it stands after the save, where "450000,123" has already
    // become "450000.123".
    EXPECT_EQ(loaded.MX, saved.MX);
    EXPECT_EQ(loaded.MY, saved.MY);
    EXPECT_EQ(loaded.MX[0], "450000.123");
}

}  // namespace
}  // namespace linderia
