#pragma once

#include <functional>
#include <stdexcept>

#include "parcel/Outcome.h"

namespace linderia::cli {

// A check of the command line tool's own that stops a command deep inside it, after the outcome
// can no longer be returned: runReported prints it and exits with kExitStopped.
class CommandStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a command body and turns its outcome into the exit code: CommandStopped is printed and
// gives kExitStopped, a PlatformError (or any other exception) is printed to standard error and
// gives kExitFailed.
int runReported(const std::function<Outcome()>& body);

}  // namespace linderia::cli
