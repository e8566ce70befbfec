#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace linderia {

// One cell of the multi preview's vertex table: a text of any length, kept in the cell itself
// when it has up to 15 bytes, as the numbers, coordinates and references of the table nearly all
// do, and in a block of its own otherwise. It takes half the memory of a std::string, which for a
// table of ten cells a vertex is most of the table.
class MultiCell {
public:
    MultiCell() noexcept : bytes_{} {}
    explicit MultiCell(std::string_view text) : MultiCell() { assign(text); }
    MultiCell(const MultiCell& other) : MultiCell(other.view()) {}
    MultiCell(MultiCell&& other) noexcept : MultiCell() { swap(other); }
    MultiCell& operator=(const MultiCell& other)
    {
        assign(other.view());
        return *this;
    }
    MultiCell& operator=(MultiCell&& other) noexcept
    {
        MultiCell taken(std::move(other));
        swap(taken);
        return *this;
    }
    MultiCell& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    ~MultiCell() { release(); }

    std::string_view view() const noexcept
    {
        if (!inBlock())
            return {bytes_, static_cast<unsigned char>(bytes_[kInPlace])};
        const char* given = block();
        std::size_t size = 0;
        std::memcpy(&size, given, sizeof size);
        return {given + sizeof size, size};
    }
    bool empty() const noexcept { return view().empty(); }
    // The text as a string, for code that takes one (std::stoi, a table of strings).
    operator std::string() const { return std::string(view()); }

    void swap(MultiCell& other) noexcept;

    friend bool operator==(const MultiCell& a, const MultiCell& b) noexcept
    {
        return a.view() == b.view();
    }
    friend bool operator==(const MultiCell& a, std::string_view b) noexcept
    {
        return a.view() == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const MultiCell& cell)
    {
        return out << cell.view();
    }

private:
    static constexpr std::size_t kBytes = 16;
    static constexpr std::size_t kInPlace = kBytes - 1;
    // The last byte holds the length of a text kept in place, or kInBlock; a block starts with
    // its text's length.
    static constexpr unsigned char kInBlock = 0xFF;

    // Replaces the text; `text` may lie in this cell.
    void assign(std::string_view text);
    void setEmpty() noexcept { bytes_[kInPlace] = 0; }
    void release() noexcept;
    bool inBlock() const noexcept
    {
        return static_cast<unsigned char>(bytes_[kInPlace]) == kInBlock;
    }
    char* block() const noexcept
    {
        char* given = nullptr;
        std::memcpy(&given, bytes_, sizeof given);
        return given;
    }

    alignas(char*) char bytes_[kBytes];
};

static_assert(sizeof(MultiCell) == 16);

}  // namespace linderia
