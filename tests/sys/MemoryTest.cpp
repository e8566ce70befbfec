/*
 * Checks the byte search on a table of texts and the aligned mapping on one block. A search row
 * gives the text, what to look for and the offset expected, which the test turns into the exact
 * pointer findBytes must return.
 */
#include "sys/Memory.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace linderia::sys {
namespace {

struct FindCase {
    const char* name;
    std::string_view haystack;
    std::string_view needle;
    // With "gml" in "gmgmgml" it is 4: the beginnings at 0 and 2 fail at their third byte, and the
    // search must still find the later one.
    std::ptrdiff_t at;  // -1 when absent
};

class FindBytes : public testing::TestWithParam<FindCase> {};

TEST_P(FindBytes, FindsTheFirstOccurrence)
{
    const FindCase& c = GetParam();
    const char* found =
        findBytes(c.haystack.data(), c.haystack.size(), c.needle.data(), c.needle.size());
    if (c.at < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, c.haystack.data() + c.at);
}

// Zero bytes inside: names are searched in a text that parsing in place cut with them.
INSTANTIATE_TEST_SUITE_P(
    Sys, FindBytes,
    testing::Values(FindCase{"AtTheStart", "cp:x cp:y", "cp:", 0},
                    FindCase{"AtTheEnd", "aaab", "ab", 2},
                    FindCase{"RepeatedBeginning", "gmgmgml", "gml", 4},
                    FindCase{"Absent", "gml:pos", "cp:", -1},
                    FindCase{"LongerThanTheText", "cp", "cp:x", -1},
                    FindCase{"AfterAZeroByte", std::string_view("a\0b:c", 5), "b:c", 2},
                    FindCase{"EmptyNeedle", "abc", "", 0}),
    [](const testing::TestParamInfo<FindCase>& row) { return row.param.name; });

TEST(MapAligned, GivesWritableMemoryAtTheAlignment)
{
    // 2 << 20 is 2097152 bytes, 2 MiB.
    constexpr std::size_t kAlignment = std::size_t{2} << 20;
    char* const block = mapAligned(2 * kAlignment, kAlignment);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kAlignment, 0u);
    // Fills both alignment units, so a block mapped shorter than asked would fail here.
    std::memset(block, 0x5a, 2 * kAlignment);
    EXPECT_EQ(block[2 * kAlignment - 1], 0x5a);
    unmapAligned(block, 2 * kAlignment);
}

}  // namespace
}  // namespace linderia::sys
