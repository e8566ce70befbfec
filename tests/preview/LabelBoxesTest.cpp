/*
 * Passes followLabelBox callbacks that each record a letter and compares the whole string, so a
 * missing, extra or misplaced step fails.
 */
#include "preview/LabelBoxes.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace linderia {
namespace {

struct BoxCase {
    const char* name;
    LabelBox changed;
    // States after the change, ordered Puntos, Referencia, Superficie; the entry for `changed`
    // tells whether that box was just checked or unchecked.
    LabelStates now;
    const char* steps;  // D redraw, N numbers, R reference, A area
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BoxCase's namespace.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelBoxesTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LabelBoxesTest, FollowsTheChangeInTheFixedOrder)
{
    const BoxCase& c = GetParam();
    std::string done;
    followLabelBox(
        c.changed, c.now,
        {[&] { done += 'D'; }, [&] { done += 'N'; }, [&] { done += 'R'; }, [&] { done += 'A'; }});
    EXPECT_EQ(done, c.steps);
}

// Checking expects just the new label: Puntos with all three on gives "N". Unchecking expects a
// redraw, then the labels still on: {false, true, true} gives "DRA".
INSTANTIATE_TEST_SUITE_P(
    LabelBoxes, LabelBoxesTest,
    ::testing::Values(
        BoxCase{"CheckPuntos", LabelBox::Puntos, {true, true, true}, "N"},
        BoxCase{"CheckReferencia", LabelBox::Referencia, {true, true, false}, "R"},
        BoxCase{"CheckSuperficie", LabelBox::Superficie, {false, false, true}, "A"},
        BoxCase{"UncheckPuntosKeepsBoth", LabelBox::Puntos, {false, true, true}, "DRA"},
        BoxCase{"UncheckReferencia", LabelBox::Referencia, {true, false, true}, "DNA"},
        BoxCase{"UncheckSuperficie", LabelBox::Superficie, {true, true, false}, "DNR"},
        BoxCase{"UncheckLast", LabelBox::Superficie, {false, false, false}, "D"},
        BoxCase{"UncheckReferenciaAlone", LabelBox::Referencia, {false, false, true}, "DA"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace linderia
