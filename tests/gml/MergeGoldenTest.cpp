// The grouping held to its golden cases (golden/merge, written by MergeGoldens.cpp): each case's
// inputs grouped in either mode must save the frozen file byte for byte and give the frozen
// messages, in order.
#include "support/MergeGolden.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace linderia {
namespace {

namespace fs = std::filesystem;

// Both the search for cases and the test names start here: goldenRows lists the folders below it
// and cuts it off their paths.
const fs::path kGoldenRoot = LINDERIA_MERGE_GOLDEN_DIR;

struct GoldenRow {
    std::string name;  // the case's folder, as a test name
    fs::path folder;
};

std::vector<GoldenRow> goldenRows()
{
    std::vector<GoldenRow> rows;
    for (const fs::path& folder : test::mergeCaseFolders(kGoldenRoot)) {
        // The path is taken relative to the root, so cases/sum-box-and-union becomes
        // cases_sum_box_and_union. GoogleTest accepts only letters, digits and underscores in
        // these names and refuses two that are equal, so folders must differ in more than
        // punctuation.
        std::string name = fs::relative(folder, kGoldenRoot).generic_string();
        for (char& c : name) {
            // The cast keeps bytes above 127 from reaching isalnum as negative numbers, for which
            // its behaviour is undefined.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        rows.push_back({name, folder});
    }
    return rows;
}

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const GoldenRow& row, std::ostream* out)
{
    *out << row.name;
}

class MergeGolden : public testing::TestWithParam<GoldenRow> {};

TEST_P(MergeGolden, SavesAndSaysWhatWasFrozen)
{
    const fs::path& folder = GetParam().folder;
    const test::MergeCase c = test::readMergeCase(folder);
    // A template that is absent and one that is empty both become "", so the one assertion below
    // stops the test for either.
    const std::string installed =
        test::fileBytes(fs::path(LINDERIA_DATA_DIR) / "BASE_MULTIPLE.XML").value_or("");
    ASSERT_FALSE(installed.empty());
    test::TempFolder scratch;
    for (const test::MergeMode& mode : test::kMergeModes) {
        // The run saves into the scratch folder, so it cannot write over the frozen file it is
        // compared with.
        const fs::path output = scratch.path() / mode.output;
        const test::MergeRun run = test::runMergeCase(folder, c, mode, installed, output);
        const std::optional<std::string> frozenRecord = test::fileBytes(folder / mode.record);
        ASSERT_TRUE(frozenRecord) << "no " << mode.record << " in " << folder.string();
        // A differing record does not end the test, so the saved file is still compared and one
        // run shows both differences.
        EXPECT_EQ(run.record, *frozenRecord) << mode.record << " in case " << GetParam().name;

        const std::optional<std::string> frozen = test::fileBytes(folder / mode.output);
        // Having no file is a frozen result too: a grouping that was refused must still save
        // nothing. This has to stop the test, since the comparison below dereferences both values.
        ASSERT_EQ(run.output.has_value(), frozen.has_value())
            << mode.output << (frozen ? " was frozen but not saved" : " was saved but not frozen")
            << " in case " << GetParam().name;
        if (frozen) {
            // Compared with == inside EXPECT_TRUE so that a failure prints the first difference
            // instead of two whole files.
            EXPECT_TRUE(*run.output == *frozen)
                << mode.output << " in case " << GetParam().name << ": "
                << test::firstDifference(*frozen, *run.output);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeGolden, testing::ValuesIn(goldenRows()),
                         [](const testing::TestParamInfo<GoldenRow>& row) {
                             return row.param.name;
                         });

// The folder holds the cases the program writes: one missing or moved would leave its rows out
// without a failure of theirs.
TEST(MergeGoldenFolder, HoldsTheCasesOfTheTestsAndOfTheFuzzCorpus)
{
    // These are the names after goldenRows has replaced the punctuation, not the folder names on
    // disk.
    const std::vector<GoldenRow> rows = goldenRows();
    for (const char* name : {"cases_sum_box_and_union", "cases_municipality_block",
                             "cases_foreign_cp30", "fuzz_two_parcels"}) {
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [name](const GoldenRow& row) {
            return row.name == name;
        })) << name;
    }
    for (const char* kind : {"corpus", "regressions"}) {
        for (const fs::directory_entry& input :
             fs::directory_iterator(fs::path(LINDERIA_SOURCE_DIR) / "fuzz" / kind / "gml_merge")) {
            // fuzzCases names each folder by the stem of its input, so an input added without
            // running the generator again fails here.
            EXPECT_TRUE(fs::exists(kGoldenRoot / "fuzz" / input.path().stem() / "caso.txt"))
                << input.path().string() << " has no frozen case";
        }
    }
}

}  // namespace
}  // namespace linderia
