#pragma once

namespace linderia {

// How a command ended, for the callers that need more than the messages it showed (the
// command-line tool's exit code, the tests).
enum class Outcome {
    Done,       // the command did its work (a file written, the lists filled)
    Stopped,    // one of the program's own checks stopped it, after showing its message
    Cancelled,  // the user cancelled a dialog; nothing was written
};

}  // namespace linderia
