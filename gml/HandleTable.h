#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "gml/NodeMarks.h"

namespace linderia::xml::detail {

struct NodeData;

// The handle data of a document's nodes, by the address of pugixml's node, in one open-addressed
// array sized to the handles made, which are few: the searches make handles only for the nodes
// they give back. An entry whose data has expired counts as absent; expired entries are dropped
// when the array is rebuilt, so discarding handles costs nothing here. A mark per address that
// ever had an entry answers most lookups of nodes without a handle (a move walks every node of
// the moved subtree) without touching the array.
class HandleTable {
public:
    // The slot for `node`, made when absent; its data is expired when no live data is held.
    // The reference is valid until the next call. Throws std::bad_alloc.
    std::weak_ptr<NodeData>& slot(const void* node);

    // The live data held for `node`, null when there is none.
    std::shared_ptr<NodeData> find(const void* node);

    // As find, giving the data's address alone: for a look that ends before any handle to the
    // node can be dropped. Inline for the walks, which peek at most nodes they meet: a node
    // that never had a handle is answered by its mark.
    NodeData* peek(const void* node)
    {
        if (entries_.empty() || !everHeld_.contains(node))
            return nullptr;
        return peekHeld(node);
    }

private:
    struct Entry {
        const void* node = nullptr;
        std::weak_ptr<NodeData> data;
    };

    const std::weak_ptr<NodeData>* held(const void* node);
    NodeData* peekHeld(const void* node);
    std::size_t indexOf(const void* node) const;
    void rebuild();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;  // entries with a node, live or expired
    unsigned shift_ = 64;   // 64 less the bits of the array's size
    NodeMarks everHeld_;
};

}  // namespace linderia::xml::detail
