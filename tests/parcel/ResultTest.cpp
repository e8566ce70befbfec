// A result holds its value or its problem, never both, and says which when tested.

#include "parcel/Result.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace linderia {
namespace {

TEST(Result, HoldsTheValueOrTheProblem)
{
    const Result<int> value = 7;
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 7);
    EXPECT_TRUE(value.problem().text.empty());

    const Result<int> refused = Problem{"No hay ningún contorno cerrado."};
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.problem().text, "No hay ningún contorno cerrado.");
}

// A value that cannot be copied (a reader owning its file) moves in and out.
TEST(Result, TakesAndGivesAMoveOnlyValue)
{
    Result<std::unique_ptr<std::string>> owned = std::make_unique<std::string>("a.txt");
    ASSERT_TRUE(owned);
    const std::unique_ptr<std::string> taken = std::move(*owned);
    EXPECT_EQ(*taken, "a.txt");
}

// A caller that needs more than the text to decide gives its own kind of problem.
TEST(Result, TakesAProblemWithMoreThanItsText)
{
    struct Refusal {
        std::string text;
        bool platformError = false;
    };
    const Result<std::string, Refusal> failed = Refusal{"No se puede leer.", true};
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.problem().platformError);
    EXPECT_EQ(failed.problem().text, "No se puede leer.");
}

}  // namespace
}  // namespace linderia
