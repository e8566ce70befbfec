#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

    // Gives the next line, without its line break, as a view that stays valid until the next read
    // or end test; at the end the view is empty and the result false. A file source throws
    // PlatformError when a read fails.
    virtual bool nextView(std::string_view& line) = 0;

    // Copies the next line into `line`, reusing its capacity; at the end it empties `line` and
    // returns false. Fails as nextView does.
    bool next(std::string& line)
    {
        std::string_view view;
        const bool got = nextView(view);
        line.assign(view);
        return got;
    }
};

// A LineSource over lines held in memory, given exactly as they are to come out.
class LineList final : public LineSource {
public:
    explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // True after the last line was handed out. Never fails.
    bool atEnd() override { return index_ >= lines_.size(); }

    // The next line; an empty view and false after the last. Never fails.
    bool nextView(std::string_view& line) override
    {
        if (atEnd()) {
            line = {};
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
