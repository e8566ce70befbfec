#pragma once

#include <string>
#include <vector>

#include "check/Finding.h"

namespace linderia::check {

// The number of findings of one severity.
int countOf(const std::vector<Finding>& findings, Severity severity);

// The one-line verdict of a check: "Sin problemas", "1 error", "3 avisos", "2 errores, 1 aviso".
std::string checkSummary(const std::vector<Finding>& findings);

}  // namespace linderia::check
