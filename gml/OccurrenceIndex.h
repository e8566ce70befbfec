#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "gml/XmlDocument.h"

namespace linderia {

// The answers of buscaOcurrencia and CuentaOcurrencias for one name over one list, for every
// position, from a single walk of the list's subtree. The walk happens at construction, so the
// answers describe the tree as it was then: later moves do not change them, as a list that keeps
// its moved nodes would not. A position costs one step per level of nesting instead of a walk
// over everything counted before it. Never fails.
class OccurrenceIndex {
public:
    OccurrenceIndex(const std::string& nombre, const xml::NodeList& lista);

    // An index of nothing: no node at any position, a count of 0.
    OccurrenceIndex() = default;

    // The indexes OccurrenceIndex(nombres[i], lista) builds, from one walk for up to kMostNames
    // names instead of one walk per name.
    static constexpr std::size_t kMostNames = 4;
    static std::vector<OccurrenceIndex> ofEach(const std::vector<std::string>& nombres,
                                               const xml::NodeList& lista);

    // The node buscaOcurrencia(nombre, lista, posicion) gives; none when it gives none.
    xml::Node at(int posicion) const;

    // CuentaOcurrencias(nombre, lista).
    int count() const { return total_; }

private:
    // One step of the counting rule: a node that matches, or a child list that yields a node.
    struct Step {
        xml::Node match;           // set for a matching node
        std::size_t childLevel{};  // otherwise the level of the child list
    };
    // The steps of one list that counted something: a run of steps_.
    struct Level {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    // The steps of the lists being walked, for each name, innermost last.
    using Pending = std::vector<Step>[kMostNames];

    // Indexes names[i] into indexes[i], for at most kMostNames names, in one walk of `lista`.
    static void build(std::span<const std::string> names, std::span<OccurrenceIndex> indexes,
                      const xml::NodeList& lista);

    // The steps of `lista` for each name, its child lists' levels stored first: bit i of the
    // result is set when something of names[i] was counted, its steps then stored in
    // indexes[i] at level levels[i]. The steps gather at the end of pending[i] until stored.
    static unsigned index(std::span<const std::string> names, std::span<OccurrenceIndex> indexes,
                          xml::SearchList lista, std::size_t* levels, Pending& pending);

    std::vector<Step> steps_;
    std::vector<Level> levels_;
    bool empty_ = true;
    std::size_t top_ = 0;
    int total_ = 0;
};

}  // namespace linderia
