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

std::vector<OccurrenceIndex> OccurrenceIndex::ofEach(const std::vector<std::string>& nombres,
                                                     const xml::NodeList& lista)
{
    std::vector<OccurrenceIndex> indexes(nombres.size());
    if (nombres.size() > kMostNames) {
        for (std::size_t i = 0; i < nombres.size(); ++i)
            indexes[i] = OccurrenceIndex(nombres[i], lista);
        return indexes;
    }
    std::size_t tops[kMostNames] = {};
    const unsigned counted = indexEach(nombres, indexes, xml::SearchList(lista), tops);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        indexes[i].empty_ = (counted & (1u << i)) == 0;
        indexes[i].top_ = tops[i];
    }
    return indexes;
}

unsigned OccurrenceIndex::indexEach(const std::vector<std::string>& names,
                                    std::vector<OccurrenceIndex>& indexes, xml::SearchList lista,
                                    std::size_t* levels)
{
    Level steps[kMostNames];
    xml::SearchNode node;
    while (lista.next(node)) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (node.nameIs(names[i])) {
                steps[i].push_back({node.handle(), 0});
                ++indexes[i].total_;
            }
        }
        if (!node.hasChildNodes())
            continue;
        std::size_t childLevels[kMostNames] = {};
        const unsigned counted = indexEach(names, indexes, xml::SearchList(node), childLevels);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (counted & (1u << i))
                steps[i].push_back({xml::Node(), childLevels[i]});
        }
    }
    unsigned counted = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (steps[i].empty())
            continue;
        indexes[i].levels_.push_back(std::move(steps[i]));
        levels[i] = indexes[i].levels_.size() - 1;
        counted |= 1u << i;
    }
    return counted;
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
