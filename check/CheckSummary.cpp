/*
 * Counts findings by severity and words the totals as one line of Spanish, leaving out a severity
 * that has none.
 */
#include "check/CheckSummary.h"

#include <algorithm>

namespace linderia::check {

namespace {

std::string counted(int count, const char* one, const char* many)
{
    // Only exactly 1 takes the singular.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int countOf(const std::vector<Finding>& findings, Severity severity)
{
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(),
                      [severity](const Finding& f) { return f.severity == severity; }));
}

std::string checkSummary(const std::vector<Finding>& findings)
{
    const int errors = countOf(findings, Severity::Error);
    const int warnings = countOf(findings, Severity::Warning);
    if (errors == 0 && warnings == 0)
        return "Sin problemas";
    if (warnings == 0)
        return counted(errors, "error", "errores");
    if (errors == 0)
        return counted(warnings, "aviso", "avisos");
    // Both counts are above zero here, so neither half can read "0 errores" or "0 avisos": one
    // error and three warnings give "1 error, 3 avisos".
    return counted(errors, "error", "errores") + ", " + counted(warnings, "aviso", "avisos");
}

}  // namespace linderia::check
