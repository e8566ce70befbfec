#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace linderia {

// Text lines read one at a time with an end test, as the importers walk a file. Lets the DXF
// scanner run over a file or over lines held in memory.
class LineSource {
public:
    virtual ~LineSource() = default;

    // True when no line is left. A file source throws PlatformError when the test needs a read
    // that fails.
    virtual bool atEnd() = 0;

    // Puts the next line, without its line break, into `line`; at the end it empties `line` and
    // returns false. A file source throws PlatformError when a read fails.
    virtual bool next(std::string& line) = 0;
};

// A LineSource over lines held in memory, given exactly as they are to come out.
class LineList final : public LineSource {
public:
    explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // True after the last line was handed out. Never fails.
    bool atEnd() override { return index_ >= lines_.size(); }

    // Copies the next line into `line`; false (and `line` empty) after the last. Never fails.
    bool next(std::string& line) override
    {
        if (atEnd()) {
            line.clear();
            return false;
        }
        line = lines_[index_++];
        return true;
    }

private:
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

}  // namespace linderia
