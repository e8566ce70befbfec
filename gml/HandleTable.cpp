#include "gml/HandleTable.h"

namespace linderia::xml::detail {

HandleTable::Block* HandleTable::blockOf(const void* node, bool make)
{
    const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(node) >> kBlockBits;
    if (lastBlock_ && key == lastKey_)
        return lastBlock_;
    const auto found = blocks_.find(key);
    Block* block = nullptr;
    if (found != blocks_.end())
        block = found->second.get();
    else if (make)
        block = blocks_.emplace(key, std::make_unique<Block>()).first->second.get();
    if (block) {
        lastKey_ = key;
        lastBlock_ = block;
    }
    return block;
}

HandleTable::Cell& HandleTable::cellIn(Block& block, const void* node)
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(node);
    return block[(address >> kCellBits) & (kCells - 1)];
}

std::weak_ptr<NodeData>& HandleTable::slot(const void* node)
{
    Cell& cell = cellIn(*blockOf(node, true), node);
    if (cell.node == node)
        return cell.data;
    if (!crowded_.empty()) {
        const auto found = crowded_.find(node);
        if (found != crowded_.end())
            return found->second;
    }
    if (cell.node && !cell.data.expired())
        return crowded_[node];
    cell.node = node;
    cell.data.reset();
    return cell.data;
}

// The entry of `node`, null when it has none.
const std::weak_ptr<NodeData>* HandleTable::held(const void* node)
{
    Block* block = blockOf(node, false);
    if (!block)
        return nullptr;
    Cell& cell = cellIn(*block, node);
    if (cell.node == node)
        return &cell.data;
    if (crowded_.empty())
        return nullptr;
    const auto found = crowded_.find(node);
    return found == crowded_.end() ? nullptr : &found->second;
}

std::shared_ptr<NodeData> HandleTable::find(const void* node)
{
    const std::weak_ptr<NodeData>* entry = held(node);
    return entry ? entry->lock() : nullptr;
}

NodeData* HandleTable::peek(const void* node)
{
    const std::weak_ptr<NodeData>* entry = held(node);
    if (!entry || entry->expired())
        return nullptr;
    return entry->lock().get();
}

}  // namespace linderia::xml::detail
