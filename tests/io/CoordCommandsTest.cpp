/*
 * Checks the commands that save the two coordinate lists of a ParcelEntry to a file and that
 * append a file's pairs to them. A test queues answers in a ScriptedDialogs, runs the command, and
 * compares the outcome, the lists, the messages and the bytes on disk. Answers are used up in
 * order, one for each call, so a test that runs two commands queues two. Saving also changes the
 * entry, because commas become points in the lists themselves; loading keeps commas as they are.
 */
#include "io/CoordCommands.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

using test::entryOf;
using test::readBytes;
using test::ScriptedDialogs;
using test::TempFolder;

const std::string kCommasReplaced =
    "Se han sustituido las comas por puntos. (Formato de coordenada correcto)";
const std::string kUnequalCounts =
    "Error. Debe haber el mismo número de coordenadas en X que en Y.";

TEST(GuardaCoordenadas, CancelChangesNothing)
{
    ParcelEntry entry = entryOf({"1,5"}, {"2,5"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(guardaCoordenadas(entry, dialogs), Outcome::Cancelled);
    EXPECT_EQ(dialogs.fileDialogsShown, (std::vector<FileDialog>{FileDialog::SaveCoord}));
    // The comma is still there because the replacement happens only after a file has been chosen.
    EXPECT_EQ(entry.MX, (Lines{"1,5"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(GuardaCoordenadas, WritesThePairsWithCommasTurnedIntoPoints)
{
    TempFolder folder;
    const std::string path = folder.file("coords.txt");
    ParcelEntry entry = entryOf({"450000,25", "450010"}, {"4480000", "4480010,5,5"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    EXPECT_EQ(guardaCoordenadas(entry, dialogs), Outcome::Done);
    // One line changes in each list, yet the message is shown once for the whole save.
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kCommasReplaced}));
    EXPECT_EQ(entry.MX, (Lines{"450000.25", "450010"}));
    // Only the first comma of a value is replaced: 4480010,5,5 becomes 4480010.5,5, and the second
    // comma reaches the file unchanged.
    EXPECT_EQ(entry.MY, (Lines{"4480000", "4480010.5,5"}));
    EXPECT_EQ(readBytes(path), "450000.25 4480000\r\n450010 4480010.5,5\r\n");
}

TEST(GuardaCoordenadas, UnequalCountsStopAndLeaveTheChosenFileUntouched)
{
    TempFolder folder;
    const std::string earlier = folder.write("earlier.txt", "1 2\r\n");
    const std::string fresh = folder.file("fresh.txt");
    // One path names an existing file and the other does not, so both ways of touching the target
    // too early would show: emptying the old file or creating a new one.
    for (const std::string& path : {earlier, fresh}) {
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
    // A folder can never be opened as a file for writing, so this fails whatever rights the user
    // running the tests has.
    dialogs.fileAnswers.push_back(folder.path().string());
    EXPECT_THROW(guardaCoordenadas(entry, dialogs), PlatformError);
    EXPECT_EQ(entry.MX, (Lines{"1.5"}));
}

TEST(CargaCoordenadas, AppendsThePairsAfterTheLinesAlreadyThere)
{
    TempFolder folder;
    // Only a blank separates X from Y. The lone 450010 and the value with a tab therefore become Y
    // values with an empty X, and the empty line becomes a pair of empty strings.
    const std::string path = folder.write("in.txt", "450000,5 4480000\r\n450010\r\n\r\na\tb\r\n");
    ParcelEntry entry = entryOf({"1"}, {"2", "3"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    dialogs.fileAnswers.push_back(path);
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    // The pairs are appended to each list without evening out their lengths first: 1 + 4 = 5 lines
    // in MX and 2 + 4 = 6 in MY.
    EXPECT_EQ(entry.MX, (Lines{"1", "450000,5", "", "", ""}));
    EXPECT_EQ(entry.MY, (Lines{"2", "3", "4480000", "450010", "", "a\tb"}));
    EXPECT_EQ(cargaCoordenadas(entry, dialogs), Outcome::Done);
    EXPECT_EQ(entry.MX.size(), 9u) << "loading the file again appends its pairs again";
    EXPECT_EQ(entry.MY.size(), 10u);
    EXPECT_EQ(dialogs.fileDialogsShown,
              (std::vector<FileDialog>{FileDialog::OpenCoord, FileDialog::OpenCoord}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CargaCoordenadas, CancelOrAnUnreadableFileLeavesTheLists)
{
    TempFolder folder;
    ParcelEntry entry = entryOf({"1"}, {"2"});
    ScriptedDialogs dialogs;
    // The three answers serve the three calls below in this order: a cancelled dialog, a file that
    // does not exist, a folder.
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
    ParcelEntry saved = entryOf({"450000,123", "450010.5", "", "450020"},
                                {"4480000.1", "", "4480010", "4480020 x"});
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    dialogs.fileAnswers.push_back(path);
    ASSERT_EQ(guardaCoordenadas(saved, dialogs), Outcome::Done);
    ParcelEntry loaded;
    ASSERT_EQ(cargaCoordenadas(loaded, dialogs), Outcome::Done);
    // The save has already turned the comma of 450000,123 into a point inside saved, which is why
    // the lists can be compared directly.
    EXPECT_EQ(loaded.MX, saved.MX);
    EXPECT_EQ(loaded.MY, saved.MY);
    EXPECT_EQ(loaded.MX[0], "450000.123");
}

}  // namespace
}  // namespace linderia
