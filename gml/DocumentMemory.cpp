#include "gml/DocumentMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>

#include <pugixml.hpp>

#include "sys/Memory.h"

// The heap's tuning is glibc's own.
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define LINDERIA_MALLOC_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINDERIA_MALLOC_ONLY 1
#endif
#endif

namespace linderia::xml {

namespace {

constexpr std::size_t kBlock = std::size_t{2} << 20;  // one huge page on x86-64 and arm64

// pugixml asks for 32 KB pages, and for a page of its own for a long text. Requests up to this
// size share blocks; larger ones below a block go to malloc, and whole blocks are mapped alone.
constexpr std::size_t kLargestShared = kBlock / 8;

constexpr std::size_t kAlign = alignof(std::max_align_t);

std::size_t roundUp(std::size_t size, std::size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// Maps `size` bytes, a multiple of kBlock, at a kBlock-aligned address, in huge pages where the
// system gives them; nullptr when the system has no memory for it.
char* mapBlocks(std::size_t size)
{
    return sys::mapAligned(size, kBlock);
}

// pugixml's allocator. Small requests are cut in order from the current block, which is how
// pugixml fills its pages while it parses; a block is unmapped when its last request is freed.
class DocumentArena {
public:
    void* allocate(std::size_t size)
    {
        size = roundUp(size == 0 ? 1 : size, kAlign);
        if (size > kLargestShared)
            return size < kBlock ? std::malloc(size) : allocateAlone(size);
        std::lock_guard<std::mutex> hold(lock_);
        if (!current_ || used_ + size > kBlock) {
            char* const block = mapBlocks(kBlock);
            if (!block)
                return std::malloc(size);
            live_.emplace(block, 0);
            current_ = block;
            used_ = 0;
        }
        void* const given = current_ + used_;
        used_ += size;
        ++live_.at(current_);
        return given;
    }

    void deallocate(void* given)
    {
        if (!given)
            return;
        char* const block =
            reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(given) & ~(kBlock - 1));
        std::lock_guard<std::mutex> hold(lock_);
        if (const auto shared = live_.find(block); shared != live_.end()) {
            if (--shared->second > 0)
                return;
            if (block == current_) {
                used_ = 0;
            } else {
                sys::unmapAligned(block, kBlock);
                live_.erase(shared);
            }
            return;
        }
        if (const auto alone = alone_.find(given); alone != alone_.end()) {
            sys::unmapAligned(static_cast<char*>(given), alone->second);
            alone_.erase(alone);
            return;
        }
        // Taken from malloc: too large to share a block, or given before the arena was in use.
        std::free(given);
    }

private:
    void* allocateAlone(std::size_t size)
    {
        const std::size_t mapped = roundUp(size, kBlock);
        char* const block = mapBlocks(mapped);
        if (!block)
            return std::malloc(size);
        std::lock_guard<std::mutex> hold(lock_);
        alone_.emplace(block, mapped);
        return block;
    }

    std::mutex lock_;
    std::unordered_map<char*, std::size_t> live_;   // shared block → requests not yet freed
    std::unordered_map<void*, std::size_t> alone_;  // block mapped for one request → its length
    char* current_ = nullptr;                       // the block requests are cut from
    std::size_t used_ = 0;                          // bytes of `current_` given out
};

DocumentArena& arena()
{
    // Never destroyed: documents of static objects may free their pages after main returns.
    static DocumentArena* const instance = new DocumentArena;
    return *instance;
}

}  // namespace

namespace detail {

// Sizes from half a block up are mapped: the last block is then at least half used.
void* allocateLarge(std::size_t bytes)
{
#ifndef LINDERIA_MALLOC_ONLY
    if (bytes >= kBlock / 2) {
        if (char* const blocks = mapBlocks(roundUp(bytes, kBlock)))
            return blocks;
        throw std::bad_alloc();
    }
#endif
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void releaseLarge(void* given, std::size_t bytes) noexcept
{
    if (!given)
        return;
#ifndef LINDERIA_MALLOC_ONLY
    if (bytes >= kBlock / 2) {
        sys::unmapAligned(static_cast<char*>(given), roundUp(bytes, kBlock));
        return;
    }
#endif
    ::operator delete(given);
}

}  // namespace detail

bool reserveHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && !defined(LINDERIA_MALLOC_ONLY)
    const auto setting = [](std::size_t value) {
        return static_cast<int>(std::min<std::size_t>(value, std::size_t{1} << 30));
    };
    // Blocks below 32 MB come from the heap instead of mappings of their own, and memory freed
    // at the heap's top stays there for the next.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, setting(bytes + (std::size_t{64} << 20)));
    // malloc grows the heap by what a request lacks plus this pad: a request a little larger
    // than the heap's free top grows it by the whole reserve, at once and in one piece.
    mallopt(M_TOP_PAD, setting(bytes));
    char* const before = static_cast<char*>(sbrk(0));
    void* const probe = std::malloc(mallinfo2().keepcost + 4096);
    char* const after = static_cast<char*>(sbrk(0));
    std::free(probe);
    mallopt(M_TOP_PAD, 128 << 10);  // glibc's own pad again, for growth past the reserve
    const auto start = roundUp(reinterpret_cast<std::uintptr_t>(before), kBlock);
    const auto end = reinterpret_cast<std::uintptr_t>(after) & ~(kBlock - 1);
    if (!probe || end <= start)
        return false;
    return madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
#else
    (void)bytes;
    return false;
#endif
}

void useDocumentMemory()
{
#ifndef LINDERIA_MALLOC_ONLY
    static std::once_flag installed;
    std::call_once(installed, [] {
        pugi::set_memory_management_functions(
            [](std::size_t size) { return arena().allocate(size); },
            [](void* given) { arena().deallocate(given); });
    });
#endif
}

}  // namespace linderia::xml
