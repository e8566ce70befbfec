#include "preview/MultiCell.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace linderia {
namespace {

// Texts on both sides of what a cell keeps in place: empty, short, exactly 15 and 16 bytes, long,
// and one holding a zero byte.
const std::vector<std::string>& texts()
{
    static const std::vector<std::string> all{"",
                                              "1",
                                              "456789.12",
                                              std::string(15, 'x'),
                                              std::string(16, 'y'),
                                              std::string(300, 'z'),
                                              std::string("a\0b", 3)};
    return all;
}

// Every way a cell gets a text, from every text to every other, leaves the text and the source.
TEST(MultiCellTest, EveryTextSurvivesEveryWayOfGettingIt)
{
    for (const std::string& first : texts()) {
        for (const std::string& second : texts()) {
            MultiCell cell(first);
            ASSERT_EQ(cell.view(), first);
            cell = second;
            EXPECT_EQ(cell.view(), second) << "assigned over " << first.size() << " bytes";

            const MultiCell source(first);
            cell = source;
            EXPECT_EQ(cell, first);
            EXPECT_EQ(source, first) << "a copy leaves its source";

            MultiCell moved(second);
            cell = std::move(moved);
            EXPECT_EQ(cell, second);
            const MultiCell built(std::move(cell));
            EXPECT_EQ(built, second);
            EXPECT_EQ(std::string(built), second);
            EXPECT_EQ(built.empty(), second.empty());
        }
    }
}

// A view of nothing may point nowhere.
TEST(MultiCellTest, EmptyViewEmptiesTheCell)
{
    MultiCell cell(std::string(40, 'x'));
    cell = std::string_view();
    EXPECT_TRUE(cell.empty());
    EXPECT_EQ(MultiCell(std::string_view()), "");
}

// A cell given a part of its own text, or itself, keeps what it was given.
TEST(MultiCellTest, OwnTextCanBeGivenBack)
{
    for (const std::string& text : texts()) {
        MultiCell cell(text);
        const MultiCell& same = cell;
        cell = same;
        EXPECT_EQ(cell, text);
        cell = cell.view().substr(text.size() / 2);
        EXPECT_EQ(cell, text.substr(text.size() / 2));
    }
}

TEST(MultiCellTest, TablesOfCellsCopyAndGrow)
{
    std::vector<MultiCell> cells;
    for (int i = 0; i < 100; ++i)
        cells.emplace_back(std::to_string(i) + std::string(static_cast<std::size_t>(i % 20), '.'));
    const std::vector<MultiCell> copy = cells;
    for (int i = 0; i < 100; ++i) {
        const std::string expected =
            std::to_string(i) + std::string(static_cast<std::size_t>(i % 20), '.');
        EXPECT_EQ(cells[static_cast<std::size_t>(i)], expected);
        EXPECT_EQ(copy[static_cast<std::size_t>(i)], expected);
    }
}

}  // namespace
}  // namespace linderia
