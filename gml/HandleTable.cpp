#include "gml/HandleTable.h"

#include <cstdint>

namespace linderia::xml::detail {

// Fibonacci hashing: the product's top bits depend on every bit of the address, so aligned
// addresses, whose low bits are all zero, still spread over the whole array.
std::size_t HandleTable::indexOf(const void* node) const
{
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    const std::size_t mask = entries_.size() - 1;
    for (auto i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);;
         i = (i + 1) & mask) {
        if (entries_[i].node == node || !entries_[i].node)
            return i;
    }
}

// Keeps the live entries in an array at least four times their number.
void HandleTable::rebuild()
{
    std::size_t live = 0;
    for (const Entry& entry : entries_)
        live += entry.node && !entry.data.expired();
    std::size_t capacity = 64;
    shift_ = 58;
    while (capacity < 4 * (live + 1)) {
        capacity *= 2;
        --shift_;
    }
    std::vector<Entry> old(capacity);
    old.swap(entries_);
    used_ = 0;
    for (Entry& entry : old) {
        if (!entry.node || entry.data.expired())
            continue;
        entries_[indexOf(entry.node)] = std::move(entry);
        ++used_;
    }
}

std::weak_ptr<NodeData>& HandleTable::slot(const void* node)
{
    if (!entries_.empty() && everHeld_.contains(node)) {
        Entry& entry = entries_[indexOf(node)];
        if (entry.node == node)
            return entry.data;
    }
    if (2 * (used_ + 1) > entries_.size())
        rebuild();
    Entry& entry = entries_[indexOf(node)];
    entry.node = node;
    ++used_;
    everHeld_.insert(node);
    return entry.data;
}

const std::weak_ptr<NodeData>* HandleTable::held(const void* node)
{
    if (entries_.empty() || !everHeld_.contains(node))
        return nullptr;
    const Entry& entry = entries_[indexOf(node)];
    return entry.node == node ? &entry.data : nullptr;
}

std::shared_ptr<NodeData> HandleTable::find(const void* node)
{
    const std::weak_ptr<NodeData>* entry = held(node);
    return entry ? entry->lock() : nullptr;
}

NodeData* HandleTable::peekHeld(const void* node)
{
    const Entry& entry = entries_[indexOf(node)];
    if (entry.node != node || entry.data.expired())
        return nullptr;
    return entry.data.lock().get();
}

}  // namespace linderia::xml::detail
