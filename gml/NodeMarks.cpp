#include "gml/NodeMarks.h"

namespace linderia::xml::detail {

namespace {

struct Bit {
    std::size_t word;
    std::uint64_t mask;
};

template <unsigned GrainBits, unsigned BlockBits>
Bit bitOf(const void* node)
{
    const std::uintptr_t grain =
        (reinterpret_cast<std::uintptr_t>(node) & ((std::uintptr_t{1} << BlockBits) - 1)) >>
        GrainBits;
    return {grain / 64, std::uint64_t{1} << (grain % 64)};
}

}  // namespace

NodeMarks::Block* NodeMarks::blockOf(const void* node, bool make) const
{
    const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(node) >> kBlockBits;
    if (lastBlock_ && key == lastKey_)
        return lastBlock_;
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
        if (!make)
            return nullptr;
        found = blocks_.emplace(key, Block{}).first;
    }
    // Elements of an unordered_map keep their address while the map grows.
    lastKey_ = key;
    lastBlock_ = &found->second;
    return lastBlock_;
}

bool NodeMarks::contains(const void* node) const
{
    if (count_ == 0)
        return false;
    const Block* block = blockOf(node, false);
    const Bit bit = bitOf<kGrainBits, kBlockBits>(node);
    return block && ((*block)[bit.word] & bit.mask) != 0;
}

void NodeMarks::insert(const void* node)
{
    Block& block = *blockOf(node, true);
    const Bit bit = bitOf<kGrainBits, kBlockBits>(node);
    if ((block[bit.word] & bit.mask) == 0) {
        block[bit.word] |= bit.mask;
        ++count_;
    }
}

void NodeMarks::erase(const void* node)
{
    if (count_ == 0)
        return;
    Block* block = blockOf(node, false);
    const Bit bit = bitOf<kGrainBits, kBlockBits>(node);
    if (block && ((*block)[bit.word] & bit.mask) != 0) {
        (*block)[bit.word] &= ~bit.mask;
        --count_;
    }
}

}  // namespace linderia::xml::detail
