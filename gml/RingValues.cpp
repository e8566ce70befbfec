/*
 * Turns a ring's coordinate text into points or the first problem met. Values are converted in
 * order before their count is checked, so one that is not a number is reported ahead of an odd
 * total.
 */
#include "gml/RingValues.h"

#include "gml/DecimalText.h"
#include "gml/PositionList.h"

namespace linderia {

RingReading readRingValues(std::string_view text)
{
    RingValues ring;
    const std::vector<std::string_view> values = splitPositionList(text);
    if (values.empty())
        return RingProblem{"no tiene coordenadas", std::nullopt};
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<double> number = readDecimal(values[i]);
        if (!number) {
            // Two values make a vertex, counted from 1: i = 5 gives 5 / 2 + 1 = 3, the third
            // vertex's Y.
            RingProblem problem{"tiene un valor que no es un número: «" + std::string(values[i]) +
                                    "»",
                                static_cast<int>(i / 2) + 1};
            if (values[i].find(',') != std::string_view::npos)
                problem.text += " (el separador decimal debe ser un punto)";
            return problem;
        }
        // Split values are never empty, so an empty finestValue means none was found yet.
        if (ring.finestValue.empty() && significantDecimals(values[i]) > 2) {
            ring.finestValue = values[i];
            ring.finestVertex = static_cast<int>(i / 2) + 1;
        }
        numbers.push_back(*number);
    }
    // With an odd count, numbers[i + 1] below would read past the end.
    if (numbers.size() % 2 != 0)
        return RingProblem{"tiene " + std::to_string(numbers.size()) +
                               " valores, un número impar: a algún vértice le falta la X o la Y",
                           std::nullopt};
    ring.points.reserve(numbers.size() / 2);
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        ring.points.push_back({numbers[i], numbers[i + 1]});
    return ring;
}

}  // namespace linderia
