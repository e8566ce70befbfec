/*
 * Decides whether a ring already read can be drawn, and words what is wrong with it. checkRing
 * goes from readable values to number of positions, closure, repeated vertices and straightness;
 * the first two end the check, since the later ones need enough points to work on. Values with too
 * many decimals go to a FineCoordinates shared by the rings of a file, which counts them until
 * flush adds one Warning. flush must therefore come after the last ring of the file and before the
 * first of the next.
 */
#include "check/detail/RingCheck.h"

#include <cmath>

namespace linderia::check {

namespace {

// Vertices closer than this to one line enclose no surface the cadastre can keep: its
// coordinates have two decimals.
constexpr double kLineTolerance = 0.001;

// Exact on purpose of closure: a last position 0.01 away from the first leaves the ring open.
bool samePoint(const Position& a, const Position& b)
{
    return a.x == b.x && a.y == b.y;
}

// True when every vertex lies within the tolerance of the line through the first vertex and
// the vertex farthest from it.
bool allOnOneLine(const std::vector<Position>& points)
{
    // Needs at least one point; checkRing calls it with four or more.
    const Position& first = points.front();
    Position far = first;
    double farthest = 0;
    for (const Position& p : points) {
        const double d = std::hypot(p.x - first.x, p.y - first.y);
        if (d > farthest) {
            farthest = d;
            far = p;
        }
    }
    // Every point is the same, so there is no line to measure from and the division below would be
    // by zero.
    if (farthest == 0)
        return true;
    for (const Position& p : points) {
        // The cross product divided by the length of the line is the distance to it. From (0,0) to
        // (10,0), the point (5,0.002) gives 0.02 / 10 = 0.002, over the tolerance, so the ring is
        // not flat.
        const double cross =
            (far.x - first.x) * (p.y - first.y) - (far.y - first.y) * (p.x - first.x);
        if (std::abs(cross) / farthest > kLineTolerance)
            return false;
    }
    return true;
}

Finding at(Finding finding, int vertex, const Position& position)
{
    finding.vertex = vertex;
    finding.position = position;
    return finding;
}

}  // namespace

std::string ringNameText(const RingName& name)
{
    std::string text =
        name.hole == 0 ? "anillo exterior" : "anillo interior " + std::to_string(name.hole);
    if (name.surfaceCount > 1)
        text += " del recinto " + std::to_string(name.surface);
    return text;
}

void FineCoordinates::note(const std::string& ring, const std::string& value, int vertex,
                           const Position& where, const Subject& subject)
{
    // Later rings only raise the count; the place and value kept are those of the first.
    if (rings_++ > 0)
        return;
    // The message stays empty until flush, because its wording depends on the final count.
    first_ = makeFinding(Severity::Warning, subject, {});
    first_->vertex = vertex;
    first_->position = where;
    ring_ = ring;
    value_ = value;
}

void FineCoordinates::flush(std::vector<Finding>& findings)
{
    if (!first_)
        return;
    const std::string consequence = ": el Catastro guarda dos y la forma puede moverse hasta 1 cm.";
    if (rings_ == 1)
        first_->message = "El " + ring_ + " tiene coordenadas con más de dos decimales (" + value_ +
                          " es la primera)" + consequence;
    else
        first_->message = std::to_string(rings_) +
                          " anillos del archivo tienen coordenadas con más de dos decimales (" +
                          value_ + ", en el " + ring_ + " de esta parcela, es la primera)" +
                          consequence;
    findings.push_back(std::move(*first_));
    // Moving the Finding out leaves the optional engaged; without the reset, the next flush would
    // add another Warning even with no ring noted.
    first_.reset();
    rings_ = 0;
}

bool checkRing(const RingReading& ring, const RingName& name, const Subject& subject,
               FineCoordinates& fine, std::vector<Finding>& findings)
{
    const std::string ringText = ringNameText(name);
    auto error = [&](const std::string& message) {
        return makeFinding(Severity::Error, subject, message);
    };
    if (!ring) {
        Finding finding = error("El " + ringText + " " + ring.problem().text + ".");
        finding.vertex = ring.problem().vertex;
        findings.push_back(std::move(finding));
        return false;
    }
    const std::vector<Position>& points = ring->points;
    const int count = static_cast<int>(points.size());
    bool drawable = true;
    // Positions are counted as written, the closing one and any repeats included.
    if (count < 4) {
        findings.push_back(error("El " + ringText + " tiene " + std::to_string(count) +
                                 (count == 1 ? " posición" : " posiciones") +
                                 "; hacen falta al menos cuatro (tres vértices y el cierre)."));
        return false;
    }
    // Not final: the checks below still run, so an open ring can get several findings. The vertex
    // is the count because vertices are numbered from 1.
    if (!samePoint(points.front(), points.back())) {
        findings.push_back(
            at(error("El " + ringText +
                     " no está cerrado: la última posición no es igual a la primera."),
               count, points.back()));
        drawable = false;
    }
    for (int i = 1; i < count; ++i) {
        const auto at_i = static_cast<std::size_t>(i);
        // Leaves drawable as it is. The index starts at 0 and the message at 1: equal points at 1
        // and 2 are reported at vertex 3.
        if (samePoint(points[at_i], points[at_i - 1]))
            findings.push_back(
                at(makeFinding(Severity::Warning, subject,
                               "El " + ringText + " repite en el vértice " + std::to_string(i + 1) +
                                   " el vértice anterior; sobra, aunque el Catastro lo admite."),
                   i + 1, points[at_i]));
    }
    // Also catches what the count lets through: A, B, B, A has four positions and is closed, but
    // encloses nothing.
    if (allOnOneLine(points)) {
        findings.push_back(error("Los vértices del " + ringText +
                                 " están todos en línea recta: no encierran superficie."));
        drawable = false;
    }
    if (!ring->finestValue.empty()) {
        // finestVertex is numbered from 1, hence the subtraction. A ring that cannot be drawn is
        // still noted if it got this far.
        const auto vertex = static_cast<std::size_t>(ring->finestVertex);
        fine.note(ringText, ring->finestValue, ring->finestVertex, points[vertex - 1], subject);
    }
    return drawable;
}

}  // namespace linderia::check
