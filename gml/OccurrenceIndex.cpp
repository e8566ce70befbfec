#include "gml/OccurrenceIndex.h"

#include <algorithm>

namespace linderia {

OccurrenceIndex::OccurrenceIndex(const std::string& nombre, const xml::NodeList& lista)
{
    empty_ = !index(nombre, xml::SearchList(lista), top_);
}

bool OccurrenceIndex::index(const std::string& nombre, xml::SearchList lista, std::size_t& level)
{
    Level steps;
    xml::SearchNode node;
    while (lista.next(node)) {
        if (node.nameIs(nombre)) {
            steps.push_back({node.handle(), 0});
            ++total_;
        }
        std::size_t childLevel = 0;
        if (node.hasChildNodes() && index(nombre, xml::SearchList(node), childLevel))
            steps.push_back({xml::Node(), childLevel});
    }
    if (steps.empty())
        return false;
    levels_.push_back(std::move(steps));
    level = levels_.size() - 1;
    return true;
}

// The counting rule stops at step min(posicion, steps): a match is the answer; a child list is
// searched with what remains of the position, which is 1 unless the steps ran out first, and
// then the position's excess carries down into the last child list.
xml::Node OccurrenceIndex::at(int posicion) const
{
    if (posicion < 1 || empty_)
        return {};
    std::size_t level = top_;
    auto remaining = static_cast<std::size_t>(posicion);
    for (;;) {
        const Level& steps = levels_[level];
        const std::size_t reached = std::min(remaining, steps.size());
        const Step& step = steps[reached - 1];
        if (step.match)
            return step.match;
        remaining -= reached - 1;
        level = step.childLevel;
    }
}

}  // namespace linderia
