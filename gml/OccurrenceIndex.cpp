#include "gml/OccurrenceIndex.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace linderia {

OccurrenceIndex::OccurrenceIndex(const std::string& nombre, const xml::NodeList& lista)
{
    build({&nombre, 1}, {this, 1}, lista);
}

std::vector<OccurrenceIndex> OccurrenceIndex::ofEach(const std::vector<std::string>& nombres,
                                                     const xml::NodeList& lista)
{
    std::vector<OccurrenceIndex> indexes(nombres.size());
    for (std::size_t from = 0; from < nombres.size(); from += kMostNames) {
        const std::size_t count = std::min(kMostNames, nombres.size() - from);
        build(std::span(nombres).subspan(from, count), std::span(indexes).subspan(from, count),
              lista);
    }
    return indexes;
}

void OccurrenceIndex::build(std::span<const std::string> names, std::span<OccurrenceIndex> indexes,
                            const xml::NodeList& lista)
{
    std::size_t tops[kMostNames] = {};
    Pending pending;
    const unsigned counted = index(names, indexes, xml::SearchList(lista), tops, pending);
    for (std::size_t i = 0; i < names.size(); ++i) {
        indexes[i].empty_ = (counted & (1u << i)) == 0;
        indexes[i].top_ = tops[i];
    }
}

unsigned OccurrenceIndex::index(std::span<const std::string> names,
                                std::span<OccurrenceIndex> indexes, xml::SearchList lista,
                                std::size_t* levels, Pending& pending)
{
    std::size_t ownFrom[kMostNames];
    for (std::size_t i = 0; i < names.size(); ++i)
        ownFrom[i] = pending[i].size();
    xml::SearchNode node;
    while (lista.next(node)) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (node.nameIs(names[i])) {
                pending[i].push_back({node.handle(), 0});
                ++indexes[i].total_;
            }
        }
        if (!node.hasChildNodes())
            continue;
        std::size_t childLevels[kMostNames] = {};
        const unsigned counted = index(names, indexes, xml::SearchList(node), childLevels, pending);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (counted & (1u << i))
                pending[i].push_back({xml::Node(), childLevels[i]});
        }
    }
    unsigned counted = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<Step>& own = pending[i];
        if (own.size() == ownFrom[i])
            continue;
        counted |= 1u << i;
        // A list whose one step is a child list passes every position on to that list: it is
        // stored as that list. A member's chain of single elements down to its one reference
        // then takes one level instead of one per element.
        if (own.size() - ownFrom[i] == 1 && !own.back().match) {
            levels[i] = own.back().childLevel;
            own.pop_back();
            continue;
        }
        OccurrenceIndex& into = indexes[i];
        into.levels_.push_back({into.steps_.size(), own.size() - ownFrom[i]});
        into.steps_.insert(
            into.steps_.end(),
            std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(ownFrom[i])),
            std::make_move_iterator(own.end()));
        own.resize(ownFrom[i]);
        levels[i] = into.levels_.size() - 1;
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
        const std::size_t reached = std::min(remaining, steps.count);
        const Step& step = steps_[steps.first + reached - 1];
        if (step.match)
            return step.match;
        remaining -= reached - 1;
        level = step.childLevel;
    }
}

}  // namespace linderia
