#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace linderia::xml::detail {

// One mark per node address, kept as bits in blocks that each cover a small span of addresses.
// pugixml allocates a document's nodes in order from large pages and the walks meet them in
// document order, so consecutive marks fall on the same block: marking the hundreds of thousands
// of nodes of a large file touches little memory, where a hash of each address would touch it all.
class NodeMarks {
public:
    // Inline for the walks, which ask of every node they meet; a block other than the last one
    // asked for is looked up out of line.
    bool contains(const void* node) const
    {
        if (count_ == 0)
            return false;
        const Block* block =
            keyOf(node) == lastKey_ && lastBlock_ ? lastBlock_ : blockOf(node, false);
        return block && ((*block)[wordOf(node)] & maskOf(node)) != 0;
    }

    // Marks `node`; nothing happens when it is marked already. Throws std::bad_alloc.
    void insert(const void* node)
    {
        Block& block = keyOf(node) == lastKey_ && lastBlock_ ? *lastBlock_ : *blockOf(node, true);
        std::uint64_t& word = block[wordOf(node)];
        if ((word & maskOf(node)) == 0) {
            word |= maskOf(node);
            ++count_;
        }
    }

    // Removes the mark of `node` when it has one.
    void erase(const void* node);

    bool empty() const { return count_ == 0; }

private:
    static constexpr unsigned kGrainBits = 3;   // nodes are at least 8 bytes apart
    static constexpr unsigned kBlockBits = 16;  // the span of addresses one block covers
    static constexpr std::size_t kWords = (std::size_t{1} << (kBlockBits - kGrainBits)) / 64;
    using Block = std::array<std::uint64_t, kWords>;

    static std::uintptr_t keyOf(const void* node)
    {
        return reinterpret_cast<std::uintptr_t>(node) >> kBlockBits;
    }
    // The grain of `node` within its block: a word of the block and a bit of the word.
    static std::size_t grainOf(const void* node)
    {
        return (reinterpret_cast<std::uintptr_t>(node) & ((std::uintptr_t{1} << kBlockBits) - 1)) >>
               kGrainBits;
    }
    static std::size_t wordOf(const void* node) { return grainOf(node) / 64; }
    static std::uint64_t maskOf(const void* node)
    {
        return std::uint64_t{1} << (grainOf(node) % 64);
    }

    Block* blockOf(const void* node, bool make) const;

    mutable std::unordered_map<std::uintptr_t, Block> blocks_;
    mutable std::uintptr_t lastKey_ = 0;
    mutable Block* lastBlock_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace linderia::xml::detail
