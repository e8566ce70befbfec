#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace linderia::xml {

// Memory for large parsed documents and the texts they are parsed from.
//
// A file of tens of megabytes is held as its text and as a tree about twice its size, and each
// 4 KB page of that memory costs a page fault when it is first written: on a virtual machine the
// faults are most of the time a load takes. Memory from here comes from the system in 2 MB aligned
// blocks marked for transparent huge pages, so that the kernel can back each block with one page.
// Under AddressSanitizer everything stays with malloc, which the sanitizer watches.

namespace detail {
// `bytes` bytes from new, or mapped in huge-page blocks when they are many; throw std::bad_alloc.
void* allocateLarge(std::size_t bytes);
// Releases what allocateLarge(bytes) gave, given the same `bytes`.
void releaseLarge(void* given, std::size_t bytes) noexcept;
}  // namespace detail

// `size` bytes that are not cleared.
class TextBuffer {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::size_t size)  // throws std::bad_alloc
        : bytes_(static_cast<char*>(detail::allocateLarge(size)), Release{size}), size_(size)
    {
    }
    TextBuffer(const TextBuffer& other)
    {
        if (other.data()) {
            *this = TextBuffer(other.size_);
            std::copy(other.data(), other.data() + size_, data());
        }
    }
    TextBuffer& operator=(const TextBuffer& other)
    {
        if (this != &other)
            *this = TextBuffer(other);
        return *this;
    }
    TextBuffer(TextBuffer&& other) noexcept
        : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0))
    {
    }
    TextBuffer& operator=(TextBuffer&& other) noexcept
    {
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

    // Keeps only the first `size` bytes, when there are more.
    void truncate(std::size_t size) { size_ = std::min(size, size_); }

private:
    struct Release {
        std::size_t size;
        void operator()(char* bytes) const noexcept { detail::releaseLarge(bytes, size); }
    };
    std::unique_ptr<char[], Release> bytes_;
    std::size_t size_ = 0;
};

// Grows the heap by about `bytes` at once and marks that memory for huge pages, so that what
// malloc hands out next (a command's strings, lists and tables) is backed by 2 MB pages as well;
// blocks of up to 32 MB are then taken from the heap too. Only for a process that runs one
// command and ends: the heap keeps its memory until then. Returns false, having done nothing,
// under AddressSanitizer or where the heap cannot grow so (no glibc, no room).
bool reserveHeap(std::size_t bytes);

// Has pugixml take the memory of the documents made or grown from now on from huge-page blocks.
// Blocks it took before stay good and go back to malloc when freed. Later calls do nothing; any
// thread may call it. Called once where a program starts (the window's, the command-line tool's
// and the benchmarks' main), never from a parse.
void useDocumentMemory();

}  // namespace linderia::xml
