/*
 * Finds or creates the block of bits that covers an address and clears single marks, remembering
 * the last block found for the next lookup.
 */
#include "gml/NodeMarks.h"

namespace linderia::xml::detail {

NodeMarks::Block* NodeMarks::blockOf(const void* node, bool make) const
{
    const std::uintptr_t key = keyOf(node);
    if (lastBlock_ && key == lastKey_)
        return lastBlock_;
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
        // A miss leaves the remembered block as it was, so a later insert for this key still
        // reaches the creating path.
        if (!make)
            return nullptr;
        found = blocks_.emplace(key, Block{}).first;
    }
    // Elements of an unordered_map keep their address while the map grows.
    lastKey_ = key;
    lastBlock_ = &found->second;
    return lastBlock_;
}

void NodeMarks::erase(const void* node)
{
    if (count_ == 0)
        return;
    Block* block = blockOf(node, false);
    if (block && ((*block)[wordOf(node)] & maskOf(node)) != 0) {
        (*block)[wordOf(node)] &= ~maskOf(node);
        --count_;
    }
}

}  // namespace linderia::xml::detail
