#include "io/DxfScanner.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "parcel/Numbers.h"

namespace linderia {

namespace {

constexpr int kDecimals = 4;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without blanks (spaces, tabs) around it. Every line of a drawing passes here: a
// plain loop, as most lines have no blank to drop.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A group code: a whole number, blanks around it allowed; at most four digits and a sign.
std::optional<int> groupCode(std::string_view line)
{
    const std::string_view digits = trimmed(line);
    if (digits.empty() || digits.size() > 5)
        return std::nullopt;
    std::size_t at = digits[0] == '-' ? 1 : 0;
    if (at == digits.size())
        return std::nullopt;
    int code = 0;
    for (; at < digits.size(); ++at) {
        const char c = digits[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        code = code * 10 + (c - '0');
    }
    return digits[0] == '-' ? -code : code;
}

// The pairs of an ASCII drawing: a group-code line, then its value line.
class PairReader {
public:
    explicit PairReader(LineSource& source) : source_(source) {}

    // Reads the next pair; false at the end of the lines, when the last code has no value line
    // or when a code line is not a whole number (no longer a drawing to trust).
    bool next()
    {
        std::string_view line;
        if (!source_.nextView(line))
            return false;
        const std::optional<int> code = groupCode(line);
        if (!code)
            return false;
        code_ = *code;
        if (!source_.nextView(line))
            return false;
        value_ = trimmed(line);
        return true;
    }

    int code() const { return code_; }
    // The value without blanks around it; valid until the next read.
    std::string_view value() const { return value_; }

private:
    LineSource& source_;
    int code_ = 0;
    std::string_view value_;
};

// A value of the type T written in full, or nothing.
template <typename T>
std::optional<T> valueOf(std::string_view text)
{
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Counts, flags and types: whole numbers.
std::optional<long long> integerValue(std::string_view text)
{
    return valueOf<long long>(text);
}

std::optional<double> realValue(std::string_view text)
{
    return valueOf<double>(text);
}

// One boundary path of the hatch as it is read: its kind, what it declares and what it holds.
struct BoundaryPath {
    bool external = false;
    bool polyline = false;
    std::optional<long long> declared;  // code 93: vertices of a polyline, edges of an edge path
    long long items = 0;                // vertices or edges met
    bool pendingX = false;              // a vertex's X read, its Y not yet
    int edgeType = 0;                   // code 72 of the edge being read
    bool edgeHasStart = false;
    bool damaged = false;
    bool curved = false;
    bool kept = false;  // its vertices go into xs and ys
    PackedLines xs;
    PackedLines ys;

    // True when everything it declared was there.
    bool complete() const
    {
        return !damaged && !pendingX && declared && *declared == items && items > 0 &&
               (polyline || edgeType != 1 || edgeHasStart);
    }
};

// Reads one HATCH entity's pairs, after its "0 / HATCH" pair, up to the next code 0.
class HatchReader {
public:
    explicit HatchReader(PairReader& pairs) : pairs_(pairs) {}

    DxfHatchTexts read()
    {
        bool ended = false;
        while (pairs_.next()) {
            if (pairs_.code() == 0) {
                ended = true;
                break;
            }
            take(pairs_.code(), pairs_.value());
        }
        finishPath();
        return result(ended);
    }

private:
    enum class Phase { Header, Paths, After };

    void take(int code, std::string_view value)
    {
        switch (phase_) {
        case Phase::Header:
            header(code, value);
            return;
        case Phase::Paths:
            if (code == 92) {
                startPath(value);
                return;
            }
            if (path_ && inPath(code)) {
                pathPair(code, value);
                return;
            }
            finishPath();
            phase_ = Phase::After;
            return;
        case Phase::After:
            return;
        }
    }

    // Before the paths: the extrusion direction and the number of paths. The elevation point
    // (10/20/30) and the rest are not needed.
    void header(int code, std::string_view value)
    {
        if (code >= 210 && code <= 230 && code % 10 == 0) {
            const std::optional<double> component = realValue(value);
            const double expected = code == 230 ? 1.0 : 0.0;
            flat_ = flat_ && component && *component == expected;
        } else if (code == 91) {
            declaredPaths_ = integerValue(value).value_or(-1);
            phase_ = Phase::Paths;
        }
    }

    // The codes a boundary path holds; any other ends the paths (the pattern data, the seeds).
    bool inPath(int code) const
    {
        switch (code) {
        case 72:
        case 73:
        case 93:
        case 10:
        case 20:
        case 42:
        case 97:
        case 330:
            return true;
        case 11:
        case 21:
        case 12:
        case 22:
        case 13:
        case 23:
        case 40:
        case 50:
        case 51:
        case 74:
        case 94:
        case 95:
        case 96:
            return !path_->polyline;
        default:
            return false;
        }
    }

    void startPath(std::string_view value)
    {
        finishPath();
        const std::optional<long long> flags = integerValue(value);
        path_.emplace();
        const long long bits = flags.value_or(0);
        path_->damaged = !flags;
        path_->external = (bits & 1) != 0;
        path_->polyline = (bits & 2) != 0;
        // The first path is kept in case no path is flagged external; a later one only when it
        // is the first flagged external.
        path_->kept = pathsSeen_ == 0 || (path_->external && !external_);
        ++pathsSeen_;
    }

    void pathPair(int code, std::string_view value)
    {
        BoundaryPath& path = *path_;
        if (code == 93) {
            const std::optional<long long> count = integerValue(value);
            path.damaged = path.damaged || !count || path.declared;
            path.declared = count;
            return;
        }
        if (path.polyline) {
            polylinePair(path, code, value);
            return;
        }
        edgePair(path, code, value);
    }

    // A vertex value, rounded, into the path's list when the path is kept; a value that is not
    // a number damages the path, kept or not.
    void take(BoundaryPath& path, PackedLines& values, std::string_view value)
    {
        if (!roundNumberText(value, kDecimals, rounded_))
            path.damaged = true;
        else if (path.kept)
            values.add(rounded_);
    }

    void polylinePair(BoundaryPath& path, int code, std::string_view value)
    {
        if (code == 10) {
            path.damaged = path.damaged || path.pendingX;
            path.pendingX = true;
            ++path.items;
            take(path, path.xs, value);
        } else if (code == 20) {
            path.damaged = path.damaged || !path.pendingX;
            path.pendingX = false;
            take(path, path.ys, value);
        } else if (code == 42) {
            const std::optional<double> bulge = realValue(value);
            path.damaged = path.damaged || !bulge;
            path.curved = path.curved || (bulge && *bulge != 0);
        }
    }

    // A line edge gives its start point (10/20); its end point (11/21) is the next edge's
    // start. Any other edge type is a curve.
    void edgePair(BoundaryPath& path, int code, std::string_view value)
    {
        if (code == 72) {
            path.damaged =
                path.damaged || path.pendingX || (path.edgeType == 1 && !path.edgeHasStart);
            path.edgeType = static_cast<int>(std::clamp(integerValue(value).value_or(0), 0LL, 9LL));
            path.curved = path.curved || path.edgeType != 1;
            path.edgeHasStart = false;
            ++path.items;
            return;
        }
        if (path.edgeType != 1 || path.edgeHasStart || (code != 10 && code != 20))
            return;
        if (code == 10) {
            path.damaged = path.damaged || path.pendingX;
            path.pendingX = true;
            take(path, path.xs, value);
        } else {
            path.damaged = path.damaged || !path.pendingX;
            path.pendingX = false;
            path.edgeHasStart = true;
            take(path, path.ys, value);
        }
    }

    void finishPath()
    {
        if (!path_)
            return;
        BoundaryPath& path = *path_;
        const bool complete = path.complete();
        damaged_ = damaged_ || !complete;
        if (path.kept && path.external && !external_) {
            external_ = true;
            chosen_ = std::move(path);
        } else if (path.kept && !chosen_) {
            chosen_ = std::move(path);
        }
        path_.reset();
    }

    DxfHatchTexts result(bool ended)
    {
        DxfHatchTexts found;
        if (!ended || damaged_ || pathsSeen_ == 0 || pathsSeen_ != declaredPaths_ || !chosen_)
            found.status = HatchStatus::Damaged;
        else if (!flat_)
            found.status = HatchStatus::NotFlat;
        else if (chosen_->curved)
            found.status = HatchStatus::Curved;
        else {
            found.status = HatchStatus::Found;
            found.x = std::move(chosen_->xs);
            found.y = std::move(chosen_->ys);
        }
        return found;
    }

    PairReader& pairs_;
    Phase phase_ = Phase::Header;
    bool flat_ = true;
    long long declaredPaths_ = -1;
    long long pathsSeen_ = 0;
    bool external_ = false;
    bool damaged_ = false;
    std::optional<BoundaryPath> path_;
    std::optional<BoundaryPath> chosen_;
    std::string rounded_;  // the latest value rounded, its room kept from one to the next
};

}  // namespace

DxfHatchTexts scanDxfHatchTexts(LineSource& source)
{
    PairReader pairs(source);
    std::string section;
    bool sectionNameNext = false;
    while (pairs.next()) {
        const bool named = sectionNameNext;
        sectionNameNext = false;
        if (pairs.code() == 2 && named) {
            section.assign(pairs.value());
        } else if (pairs.code() == 0) {
            if (pairs.value() == "SECTION") {
                sectionNameNext = true;
            } else if (pairs.value() == "ENDSEC") {
                section.clear();
            } else if (pairs.value() == "HATCH" && section != "BLOCKS") {
                HatchReader hatch(pairs);
                return hatch.read();
            }
        }
    }
    return {};
}

DxfCoordinates scanDxfHatch(LineSource& source)
{
    DxfHatchTexts texts = scanDxfHatchTexts(source);
    DxfCoordinates found;
    found.status = texts.status;
    found.x = texts.x.take();
    found.y = texts.y.take();
    return found;
}

}  // namespace linderia
