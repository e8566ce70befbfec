#include "cli/ReportedRun.h"

#include <exception>

#include "cli/CommandLine.h"
#include "cli/StandardStreams.h"
#include "parcel/Errors.h"

namespace linderia::cli {

int runReported(const std::function<Outcome()>& body)
{
    try {
        switch (body()) {
        case Outcome::Done:
            return kExitOk;
        case Outcome::Stopped:
            return kExitStopped;
        case Outcome::Cancelled:
            return kExitStopped;
        }
    } catch (const CommandStopped& stop) {
        printErr(stop.what());
        return kExitStopped;
    } catch (const std::exception& error) {
        printErr(failureText(error));
    }
    return kExitFailed;
}

}  // namespace linderia::cli
