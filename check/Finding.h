#pragma once

#include <optional>
#include <string>

#include "geom/Position.h"

namespace linderia::check {

enum class Severity {
    Error,    // the cadastre will refuse the file
    Warning,  // accepted, but worth a look
};

// "Error" or "Aviso", as the user reads the severity.
const char* severityLabel(Severity severity);

// A point in the file's reference system, in metres.
using geom::Position;

// What a finding is about: a file and, for a parcel's findings, the parcel's gml:id (empty for
// the whole file or for a parcel without one).
struct Subject {
    std::string file;
    std::string parcel;
};

// One problem found in the files checked.
struct Finding {
    Severity severity = Severity::Error;
    std::string file;
    std::string parcel;
    std::string message;        // one Spanish sentence for the surveyor
    std::optional<int> vertex;  // 1-based, in the ring the message names
    std::optional<Position> position;
    std::optional<int> line;     // 1-based line of the file where the fault is
    std::optional<double> area;  // square metres the finding is about (an overlap, a difference)
    std::optional<double> distance;  // metres the finding is about (a gap, a shift)
};

// A point the checker computed (inside an overlap, a gap, a crossing), to the centimetre: the
// digits past it are arithmetic, not survey.
std::optional<Position> toCentimetres(std::optional<Position> position);

// A finding about `subject` with no place in a ring.
Finding makeFinding(Severity severity, const Subject& subject, std::string message);

// A coordinate as shown to the user: the shortest text that reads back as the same number, so a
// value read from a file shows as it was written ("435052.104"), without trailing zeros.
std::string coordinateText(double value);

// Where a finding points: "línea 12", "vértice 3 (435000.12 4471000.5)", "(435000.12 4471000.5)",
// "vértice 3", "línea 40, vértice 3", or empty when it points nowhere in particular.
std::string placeText(const Finding& finding);

}  // namespace linderia::check
