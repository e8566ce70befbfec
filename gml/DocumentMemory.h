#pragma once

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

// `size` bytes that are not cleared; large sizes are mapped in huge-page blocks.
class TextBuffer {
public:
    TextBuffer() = default;
    explicit TextBuffer(std::size_t size);  // throws std::bad_alloc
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

private:
    struct Release {
        std::size_t mapped;  // the mapping's length; 0 for memory from new[]
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char[], Release> bytes_;
    std::size_t size_ = 0;
};

// Has pugixml take the memory of the documents made or grown from now on from huge-page blocks.
// Blocks it took before stay good and go back to malloc when freed. Later calls do nothing; any
// thread may call it.
void useDocumentMemory();

}  // namespace linderia::xml
