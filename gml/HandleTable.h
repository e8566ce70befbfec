#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace linderia::xml::detail {

struct NodeData;

// The handle data of a document's nodes, by the address of pugixml's node. pugixml allocates a
// document's nodes in order from large pages, and handles are asked for in document order, so
// entries are kept in blocks that each cover one small span of addresses: consecutive requests
// fall on the same block instead of scattering over a large hash table. An entry whose data has
// expired counts as absent and is reused, so discarding handles costs nothing here.
class HandleTable {
public:
    // The slot for `node`, made when absent; its data is expired when no live data is held.
    // The reference is valid until the next call. Throws std::bad_alloc.
    std::weak_ptr<NodeData>& slot(const void* node);

    // The live data held for `node`, null when there is none.
    std::shared_ptr<NodeData> find(const void* node);

    // As find, giving the data's address alone: for a look that ends before any handle to the
    // node can be dropped.
    NodeData* peek(const void* node);

private:
    static constexpr unsigned kCellBits = 6;    // pugixml's node takes 64 bytes on 64-bit systems
    static constexpr unsigned kBlockBits = 12;  // the span of addresses one block covers
    static constexpr std::size_t kCells = std::size_t{1} << (kBlockBits - kCellBits);

    struct Cell {
        const void* node = nullptr;
        std::weak_ptr<NodeData> data;
    };
    using Block = std::array<Cell, kCells>;

    Block* blockOf(const void* node, bool make);
    const std::weak_ptr<NodeData>* held(const void* node);
    static Cell& cellIn(Block& block, const void* node);

    std::unordered_map<std::uintptr_t, std::unique_ptr<Block>> blocks_;
    std::uintptr_t lastKey_ = 0;
    Block* lastBlock_ = nullptr;
    // Nodes that share a cell with another live node, which happens only where nodes are
    // smaller than a cell (pugixml's compact build).
    std::unordered_map<const void*, std::weak_ptr<NodeData>> crowded_;
};

}  // namespace linderia::xml::detail
