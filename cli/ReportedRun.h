#pragma once

#include <functional>

#include "parcel/Outcome.h"
#include "parcel/Result.h"

namespace linderia::cli {

// Runs a command body and turns its outcome into the exit code: Done gives kExitOk, Stopped and
// Cancelled kExitStopped; a PlatformError (or any other exception) is printed to standard error
// and gives kExitFailed.
int runReported(const std::function<Outcome()>& body);

// Prints on standard error a problem that stops a command, as the command's own checks say
// theirs, and gives the outcome that ends it: Outcome::Stopped.
Outcome stopWith(const Problem& problem);

}  // namespace linderia::cli
