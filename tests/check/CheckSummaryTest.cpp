/*
 * Checks the line checkSummary makes of a list of findings: the count of each severity, its
 * singular or plural word, and the text for an empty list. Each row of the table becomes such a
 * list through findingsOf.
 */
#include "check/CheckSummary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace linderia::check {
namespace {

struct SummaryCase {
    int errors;
    int warnings;
    const char* expected;
};

std::vector<Finding> findingsOf(int errors, int warnings)
{
    // Warnings go in first although the expected texts name errors first, so list order cannot
    // decide the wording.
    std::vector<Finding> findings;
    for (int i = 0; i < warnings; ++i)
        findings.push_back(makeFinding(Severity::Warning, {"a.gml", {}}, "aviso"));
    for (int i = 0; i < errors; ++i)
        findings.push_back(makeFinding(Severity::Error, {"a.gml", {}}, "error"));
    return findings;
}

TEST(CheckSummaryTest, CountsEachSeverityWithItsPlural)
{
    const SummaryCase cases[] = {
        {0, 0, "Sin problemas"},     {1, 0, "1 error"},  {2, 0, "2 errores"},
        {0, 1, "1 aviso"},           {0, 3, "3 avisos"}, {2, 1, "2 errores, 1 aviso"},
        {1, 2, "1 error, 2 avisos"},
    };
    for (const SummaryCase& c : cases)
        EXPECT_EQ(checkSummary(findingsOf(c.errors, c.warnings)), c.expected)
            << "in case " << c.errors << " errors, " << c.warnings << " warnings";
}

}  // namespace
}  // namespace linderia::check
