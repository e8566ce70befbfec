#include "gml/DocumentMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace linderia::xml {
namespace {

struct Request {
    std::size_t size;
    unsigned char fill;
    unsigned char* bytes = nullptr;
};

bool keepsItsFill(const Request& request)
{
    return std::all_of(request.bytes, request.bytes + request.size,
                       [&](unsigned char byte) { return byte == request.fill; });
}

// pugixml's own pages, the long texts it gives a page of their own, and requests too large to
// share a block, mixed and freed out of order: no two requests may share a byte.
TEST(DocumentMemory, RequestsOfEverySizeKeepTheirBytes)
{
    useDocumentMemory();
    const auto allocate = pugi::get_memory_allocation_function();
    const auto deallocate = pugi::get_memory_deallocation_function();
    const std::size_t sizes[] = {1, 24, 32816, 100000, 262144, 300000, 3u << 20};
    std::vector<Request> requests;
    for (int round = 0; round < 12; ++round) {
        for (std::size_t size : sizes)
            requests.push_back({size, static_cast<unsigned char>(requests.size() * 7 + 1)});
    }
    auto give = [&](Request& request) {
        request.bytes = static_cast<unsigned char*>(allocate(request.size));
        ASSERT_NE(request.bytes, nullptr);
        std::fill(request.bytes, request.bytes + request.size, request.fill);
    };
    for (Request& request : requests)
        give(request);
    // Freeing every other request empties no block, freeing a whole round does.
    for (std::size_t i = 0; i < requests.size(); i += 2) {
        deallocate(requests[i].bytes);
        requests[i].fill ^= 0xFF;
        give(requests[i]);
    }
    for (std::size_t i = 0; i < requests.size() / 2; ++i) {
        deallocate(requests[i].bytes);
        requests[i].fill ^= 0x55;
        give(requests[i]);
    }
    for (const Request& request : requests)
        EXPECT_TRUE(keepsItsFill(request)) << "a request of " << request.size << " bytes";
    for (const Request& request : requests)
        deallocate(request.bytes);
}

// Whether the kernel lists the mapping that holds `address` as advised for huge pages ("hg").
bool markedForHugePages(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-' &&
            line.find(' ') != std::string::npos && line.find(':') > line.find(' ')) {
            inside = start <= at && at < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.find(" hg") != std::string::npos;
    }
    return false;
}

// A large text buffer, and memory malloc gives after the heap's reserve, are huge-page memory.
TEST(DocumentMemory, LargeBuffersAndTheReservedHeapTakeHugePages)
{
    if (!reserveHeap(std::size_t{64} << 20))
        GTEST_SKIP() << "this allocator keeps its own memory (AddressSanitizer)";
    const TextBuffer text(std::size_t{5} << 20);
    EXPECT_TRUE(markedForHugePages(text.data()));
    void* const block = std::malloc(std::size_t{8} << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(markedForHugePages(static_cast<char*>(block) + (std::size_t{4} << 20)));
    std::free(block);
}

TEST(DocumentMemory, TextBuffersHoldTheirWholeSize)
{
    for (std::size_t size :
         {std::size_t{0}, std::size_t{10}, std::size_t{1} << 20, (std::size_t{5} << 20) + 3}) {
        TextBuffer buffer(size);
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), size);
        std::fill(buffer.data(), buffer.data() + size, 'x');
        EXPECT_EQ(std::count(buffer.data(), buffer.data() + size, 'x'),
                  static_cast<std::ptrdiff_t>(size));
        const TextBuffer copy = buffer;
        EXPECT_TRUE(std::equal(copy.data(), copy.data() + copy.size(), buffer.data(),
                               buffer.data() + buffer.size()));
        TextBuffer moved = std::move(buffer);
        EXPECT_EQ(moved.size(), size);
        EXPECT_EQ(buffer.size(), 0u);
    }
    // A buffer never given memory copies as one: holders tell "no buffer" by its null data.
    const TextBuffer none;
    const TextBuffer copy = none;
    EXPECT_EQ(copy.data(), nullptr);
}

}  // namespace
}  // namespace linderia::xml
