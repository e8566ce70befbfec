// The words a user reads for a failure that ends a command, whatever raised it.

#include "parcel/Errors.h"

#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace linderia {
namespace {

TEST(FailureText, IsSpanishWhateverRaisedTheFailure)
{
    EXPECT_EQ(failureText(PlatformError("«2O» no es un número válido.")),
              "«2O» no es un número válido.");
    EXPECT_EQ(failureText(std::bad_alloc()),
              "No hay memoria suficiente para terminar la operación.");
    // A library's own text never stands alone: it follows the program's words, in brackets.
    EXPECT_EQ(failureText(std::length_error("vector")),
              "Error inesperado: la operación no ha podido terminar («vector»).");
}

}  // namespace
}  // namespace linderia
