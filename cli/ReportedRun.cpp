/*
 * Ends a command's run in one exit code, so that no std::exception thrown by the body leaves
 * runReported().
 */
#include "cli/ReportedRun.h"

#include <exception>

#include "cli/CommandLine.h"
#include "cli/StandardStreams.h"
#include "parcel/Errors.h"

namespace linderia::cli {

int runReported(const std::function<Outcome()>& body)
{
    try {
        return body() == Outcome::Done ? kExitOk : kExitStopped;
    } catch (const std::exception& error) {
        printErr(failureText(error));
    }
    // Reached only from the catch, as the try returns for every outcome.
    return kExitFailed;
}

Outcome stopWith(const Problem& problem)
{
    printErr(problem.text);
    return Outcome::Stopped;
}

}  // namespace linderia::cli
