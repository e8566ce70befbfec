#include "gml/RingValues.h"

#include "gml/DecimalText.h"
#include "gml/PositionList.h"

namespace linderia {

RingValues readRingValues(std::string_view text)
{
    RingValues ring;
    const std::vector<std::string_view> values = splitPositionList(text);
    if (values.empty()) {
        ring.problem = "no tiene coordenadas";
        return ring;
    }
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<double> number = readDecimal(values[i]);
        if (!number) {
            ring.problem = "tiene un valor que no es un número: «" + std::string(values[i]) + "»";
            if (values[i].find(',') != std::string_view::npos)
                ring.problem += " (el separador decimal debe ser un punto)";
            ring.problemVertex = static_cast<int>(i / 2) + 1;
            return ring;
        }
        if (ring.finestValue.empty() && significantDecimals(values[i]) > 2) {
            ring.finestValue = values[i];
            ring.finestVertex = static_cast<int>(i / 2) + 1;
        }
        numbers.push_back(*number);
    }
    if (numbers.size() % 2 != 0) {
        ring.problem = "tiene " + std::to_string(numbers.size()) +
                       " valores, un número impar: a algún vértice le falta la X o la Y";
        ring.finestValue.clear();
        return ring;
    }
    ring.points.reserve(numbers.size() / 2);
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        ring.points.push_back({numbers[i], numbers[i + 1]});
    return ring;
}

}  // namespace linderia
