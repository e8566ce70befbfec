#include "io/DxfScanner.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "io/TextEncoding.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

// "HATCH" may have at most three characters before it; a character takes up to four bytes.
constexpr std::size_t kLastHatchStart = 3;
constexpr std::size_t kLastHatchBytes = 4 * kLastHatchStart;
constexpr std::size_t kShortestValue = 7;
constexpr int kDecimals = 4;

// Gathers texts packed one after another, each behind its length, and hands them over as one
// list sized exactly. A list grown one text at a time moves every text it holds at each
// doubling, and each text takes 32 bytes of fresh memory however short it is: for a hatch of
// millions of vertices, taking memory from the system page by page costs more than reading the
// drawing. Packed, a coordinate takes about 13 bytes until the list is built.
class TextCollector {
public:
    void add(std::string_view text)
    {
        char header[kMaxHeaderBytes];
        const std::size_t headerBytes = writeLength(text.size(), header);
        const std::size_t needed = headerBytes + text.size();
        if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < needed) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max(kBlockBytes, needed));
        }
        blocks_.back().append(header, headerBytes).append(text);
        ++count_;
    }

    Lines take()
    {
        Lines all;
        all.reserve(count_);
        for (std::string& block : blocks_) {
            for (std::size_t at = 0; at < block.size();) {
                const std::size_t length = readLength(block, at);
                all.emplace_back(block, at, length);
                at += length;
            }
            std::string().swap(block);
        }
        blocks_.clear();
        count_ = 0;
        return all;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxHeaderBytes = (sizeof(std::size_t) * 8 + 6) / 7;

    // A length in 7-bit groups, lowest first, the high bit set on all but the last: one byte
    // for any coordinate. Returns the bytes written to `out`.
    static std::size_t writeLength(std::size_t length, char* out)
    {
        std::size_t written = 0;
        do {
            const auto low = static_cast<unsigned char>(length & 0x7F);
            length >>= 7;
            out[written++] = static_cast<char>(length != 0 ? low | 0x80 : low);
        } while (length != 0);
        return written;
    }

    // Reads the length written at `at` and moves `at` past it.
    static std::size_t readLength(const std::string& block, std::size_t& at)
    {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(block[at++]);
            length |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return length;
        }
    }

    std::vector<std::string> blocks_;
    std::size_t count_ = 0;
};

// Walks the lines after the hatch. The line in hand is a view, valid until the next read: into
// the source's buffer, or into `stripped_` when its blanks had to be removed, so that the
// millions of lines of a large drawing are not copied.
class HatchScan {
public:
    explicit HatchScan(LineSource& source) : source_(source) {}

    // Reads lines up to the one that starts the scan; false when none does.
    bool seekHatch()
    {
        while (source_.nextView(current_)) {
            if (startsHatch(current_))
                return true;
        }
        return false;
    }

    DxfCoordinates collect()
    {
        while (current_.find("ENDSEC") == std::string_view::npos && !source_.atEnd()) {
            readWithoutBlanks();
            if (current_ == "10")
                readValue(x_, x_);
            if (current_ == "20")
                readValue(y_, x_);
        }
        return {x_.take(), y_.take()};
    }

private:
    void readWithoutBlanks()
    {
        source_.nextView(current_);
        if (current_.find(' ') == std::string_view::npos)
            return;
        stripped_.clear();
        for (const char c : current_) {
            if (c != ' ')
                stripped_.push_back(c);
        }
        current_ = stripped_;
    }

    // Reads the value after a code line into `to`. A short value that reads "10" is the vertex
    // count of a boundary of 10 or 20 vertices taken for a code; the real "10" code follows it,
    // so the line after holds an X (for `xs`), read as it is.
    void readValue(TextCollector& to, TextCollector& xs)
    {
        readWithoutBlanks();
        if (takeIfValue(to))
            return;
        if (current_ != "10")
            return;
        source_.nextView(current_);
        takeIfValue(xs);
    }

    // Counts characters, not bytes, but only when the byte count leaves the answer open: a line
    // of at most 6 bytes has at most 6 characters.
    bool takeIfValue(TextCollector& to)
    {
        if (current_.size() < kShortestValue || utf8Length(current_) < kShortestValue)
            return false;
        to.add(redondeaCadena(current_, kDecimals));
        return true;
    }

    LineSource& source_;
    std::string_view current_;
    std::string stripped_;
    TextCollector x_;
    TextCollector y_;
};

}  // namespace

bool startsHatch(std::string_view line)
{
    // Only the line's start can hold a first "HATCH" close enough; a long line is not searched.
    const std::string_view start = line.substr(0, kLastHatchBytes + 5);
    const std::size_t at = start.find("HATCH");
    if (at == std::string_view::npos || at > kLastHatchBytes)
        return false;
    return utf8Length(start.substr(0, at)) <= kLastHatchStart;
}

DxfCoordinates scanDxfHatch(LineSource& source)
{
    HatchScan scan(source);
    if (!scan.seekHatch())
        return {};
    return scan.collect();
}

}  // namespace linderia
