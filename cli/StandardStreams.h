#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace linderia::cli {

// Writes text to standard output as UTF-8.
void printOut(const QString& text);

// Writes a line of UTF-8 text to standard error.
void printErr(const std::string& text);

// Standard output written in chunks: the pieces of a long text gather in a buffer of 64 KB that
// goes out in one write each time it fills, so a text of millions of small pieces never stands
// whole in memory. The pieces are UTF-8 and go out as they are. Flushes when destroyed.
class ChunkedOutput {
public:
    ChunkedOutput();
    ~ChunkedOutput();
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // The buffer pieces are appended to; call flushIfFull() after appending.
    std::string& text() { return text_; }

    // Writes the buffer out when it has reached its size.
    void flushIfFull()
    {
        if (text_.size() >= kChunkBytes)
            flush();
    }

    // Writes the buffer out.
    void flush();

private:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
    std::string text_;
};

}  // namespace linderia::cli
