#pragma once

#include <cstddef>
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

    // The indexes OccurrenceIndex(nombres[i], lista) builds, for at most kMostNames names, from
    // one walk instead of one per name.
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
    using Level = std::vector<Step>;

    // The steps of `lista`, its child lists' levels stored first; false when nothing counted.
    bool index(const std::string& nombre, xml::SearchList lista, std::size_t& level);

    // index for each of `indexes`' names in one walk: bit i of the result is index's answer
    // for names[i] into indexes[i], with its level in levels[i].
    static unsigned indexEach(const std::vector<std::string>& names,
                              std::vector<OccurrenceIndex>& indexes, xml::SearchList lista,
                              std::size_t* levels);

    std::vector<Level> levels_;
    bool empty_ = true;
    std::size_t top_ = 0;
    int total_ = 0;
};

}  // namespace linderia
