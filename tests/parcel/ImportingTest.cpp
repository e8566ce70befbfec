// An import over lists that already hold vertices replaces them or adds to them, as the user says.
#include "parcel/Importing.h"

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"

namespace linderia {
namespace {

using test::entryOf;
using test::ScriptedDialogs;

// An import that appends the vertices of a small drawing, after reading the zone it projects to.
Outcome twoVertices(ParcelEntry& into)
{
    // The rows that start from "1" or from blank lines also arrive here with empty lists, so
    // joining old and new vertices is left to importaCoordenadas and an import need not know about
    // it.
    EXPECT_TRUE(into.MX.empty()) << "an import starts from empty lists";
    EXPECT_EQ(into.CBHuso, "29") << "and reads the entry's other fields";
    into.MX.insert(into.MX.end(), {"10", "20"});
    into.MY.insert(into.MY.end(), {"30", "40"});
    return Outcome::Done;
}

TEST(ImportaCoordenadas, AsksOverVerticesAndDoesWhatTheUserSays)
{
    // `before` fills both lists, and `answer` is an index into the offered answers: 0 replaces, 1
    // adds.
    const struct {
        const char* what;
        Lines before;
        std::optional<std::size_t> answer;  // nullopt: no question expected when `asks` is false
        bool asks;
        Outcome outcome;
        Lines after;
    } cases[] = {
        {"empty lists take the file", {}, std::nullopt, false, Outcome::Done, {"10", "20"}},
        {"blank lines count as empty", {"", " "}, std::nullopt, false, Outcome::Done, {"10", "20"}},
        {"Reemplazar", {"1"}, 0, true, Outcome::Done, {"10", "20"}},
        {"Añadir", {"1"}, 1, true, Outcome::Done, {"1", "10", "20"}},
        {"closed without an answer", {"1"}, std::nullopt, true, Outcome::Cancelled, {"1"}},
    };
    for (const auto& c : cases) {
        ParcelEntry entry = entryOf(c.before, c.before);
        entry.CBHuso = "29";
        ScriptedDialogs dialogs;
        // A pushed nullopt means the question is shown and closed without a choice; pushing
        // nothing means no question is expected.
        if (c.asks)
            dialogs.choiceAnswers.push_back(c.answer);
        EXPECT_EQ(importaCoordenadas(entry, dialogs, twoVertices), c.outcome) << c.what;
        EXPECT_EQ(entry.MX, c.after) << c.what;
        // An assertion that stops the test, because the block below reads choicesShown[0].
        ASSERT_EQ(dialogs.choicesShown.size(), c.asks ? 1u : 0u) << c.what;
        if (c.asks) {
            EXPECT_EQ(dialogs.choicesShown[0].answers,
                      (std::vector<std::string>{"Reemplazar", "Añadir"}));
            EXPECT_EQ(dialogs.choicesShown[0].preferred, 0u) << "Reemplazar is the default";
        }
    }
}

TEST(ImportaCoordenadas, AFailedOrEmptyImportLeavesTheLists)
{
    ParcelEntry entry = entryOf({"1"}, {"2"});
    ScriptedDialogs dialogs;
    EXPECT_THROW(importaCoordenadas(entry, dialogs,
                                    [](ParcelEntry& into) -> Outcome {
                                        // A vertex is added before the failure on purpose: the
                                        // check of MX at the end shows that a half-finished import
                                        // does not reach the user's lists.
                                        into.MX.push_back("10");
                                        throw PlatformError("no se puede leer");
                                    }),
                 PlatformError);
    // The import succeeds but brings no vertices. The old ones stay and no question is asked, so
    // the question depends on what the import delivered and not just on the lists being filled.
    EXPECT_EQ(importaCoordenadas(entry, dialogs, [](ParcelEntry&) { return Outcome::Done; }),
              Outcome::Done);
    // An outcome other than Done is handed back unchanged, again without touching the lists.
    EXPECT_EQ(importaCoordenadas(entry, dialogs, [](ParcelEntry&) { return Outcome::Stopped; }),
              Outcome::Stopped);
    EXPECT_EQ(entry.MX, (Lines{"1"}));
    EXPECT_EQ(entry.MY, (Lines{"2"}));
    EXPECT_TRUE(dialogs.choicesShown.empty());
}

}  // namespace
}  // namespace linderia
