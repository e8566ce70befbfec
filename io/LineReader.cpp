/*
 * Turns the bytes of a file descriptor into lines of UTF-8 text, copying a line only when it must.
 * A line is first looked for whole and unchanged in the buffer; one that crosses a refill, passes
 * the limit or holds other bytes is gathered in line_ and normalised there. begin_ and end_ bound
 * the bytes not yet read, and a refill overwrites the buffer from its start, so it may happen only
 * once the two have met.
 */
#include "io/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/FileError.h"
#include "io/TextEncoding.h"
#include "sys/Files.h"

namespace linderia {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 18;

// The end of a line that lies whole in the buffer and needs no change: nothing outside ASCII
// and no carriage return but one just before the line feed. Most lines of a drawing are short,
// so one pass does both the search and the test. nullopt when the line must be assembled.
struct PlainLine {
    std::size_t length;  // bytes of the line's text
    std::size_t used;    // bytes up to and including its line feed
};

std::optional<PlainLine> findPlainLine(const char* bytes, std::size_t available)
{
    unsigned char seen = 0;
    std::size_t carriageReturns = 0;
    for (std::size_t i = 0; i < available; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            const bool crBeforeFeed = i > 0 && bytes[i - 1] == '\r';
            // With "ab\r\n" the one return counted is the one before the feed: length 2, used 4.
            // With "a\rb\n" one was counted but none stands before the feed, so the line must be
            // assembled.
            if (seen >= 0x80 || carriageReturns != (crBeforeFeed ? 1u : 0u))
                return std::nullopt;
            return PlainLine{crBeforeFeed ? i - 1 : i, i + 1};
        }
        seen |= byte;
        carriageReturns += byte == '\r';
    }
    return std::nullopt;
}

}  // namespace

Result<LineReader> LineReader::open(const std::string& path, std::size_t maxLineBytes)
{
    constexpr const char* action = "No se puede abrir el";
    int fd = -1;
    do {
        fd = sys::openForReading(path);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Problem{fileErrorText(action, path, errno)};
    // Opening a folder for reading succeeds on POSIX systems; it must fail like a missing file.
    sys::FileStatus info;
    if (!sys::statusOf(fd, info) || info.directory) {
        // errno is taken before closeFile, which may change it.
        const int cause = info.directory ? EISDIR : errno;
        sys::closeFile(fd);
        return Problem{fileErrorText(action, path, cause)};
    }
    return LineReader(fd, path, std::max<std::size_t>(maxLineBytes, 1));
}

LineReader LineReader::openOrThrow(const std::string& path, std::size_t maxLineBytes)
{
    Result<LineReader> reader = open(path, maxLineBytes);
    if (!reader)
        throw PlatformError(reader.problem().text);
    return std::move(*reader);
}

LineReader LineReader::openStandardInput(const std::string& name, std::size_t maxLineBytes)
{
    const int fd = sys::openStandardInput();
    if (fd < 0)
        throwFileError("No se puede abrir el", name, errno);
    return LineReader(fd, name, std::max<std::size_t>(maxLineBytes, 1));
}

LineReader::LineReader(int fd, std::string path, std::size_t maxLineBytes)
    : fd_(fd), path_(std::move(path)), maxLineBytes_(maxLineBytes),
      buffer_(std::make_unique<char[]>(kBufferBytes))
{
}

// The source is left with descriptor -1, so its destructor closes nothing and the file keeps one
// owner.
LineReader::LineReader(LineReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      maxLineBytes_(other.maxLineBytes_), buffer_(std::move(other.buffer_)), begin_(other.begin_),
      end_(other.end_), endOfFile_(other.endOfFile_), lineNumber_(other.lineNumber_),
      line_(std::move(other.line_)), converted_(std::move(other.converted_))
{
}

LineReader& LineReader::operator=(LineReader&& other) noexcept
{
    if (this == &other)
        return *this;
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    maxLineBytes_ = other.maxLineBytes_;
    buffer_ = std::move(other.buffer_);
    begin_ = other.begin_;
    end_ = other.end_;
    endOfFile_ = other.endOfFile_;
    lineNumber_ = other.lineNumber_;
    line_ = std::move(other.line_);
    converted_ = std::move(other.converted_);
    return *this;
}

LineReader::~LineReader()
{
    close();
}

void LineReader::close() noexcept
{
    if (fd_ >= 0)
        sys::closeFile(fd_);
    fd_ = -1;
}

bool LineReader::fill()
{
    // The end is remembered: after a read of 0 bytes no other is tried, as a terminal could go on
    // to give more.
    if (endOfFile_)
        return false;
    std::ptrdiff_t count = -1;
    do {
        count = sys::readSome(fd_, buffer_.get(), kBufferBytes);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        throwFileError("Error al leer la línea " + std::to_string(lineNumber_ + 1) + " del", path_,
                       errno);
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(count);
    endOfFile_ = count == 0;
    return !endOfFile_;
}

bool LineReader::atEnd()
{
    return begin_ == end_ && !fill();
}

bool LineReader::readRawLine(std::string& line)
{
    bool cut = false;
    bool feedFound = false;
    while (begin_ < end_ || fill()) {
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const void* feed = std::memchr(start, '\n', available);
        const std::size_t length =
            feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - start) : available;
        // `line` must come in empty: its size then never passes the limit and this cannot wrap.
        // With a limit of 5 and pieces of 4 and 3 bytes, room is 5, then 1; later pieces add
        // nothing but are still skipped up to the feed.
        const std::size_t room = maxLineBytes_ - line.size();
        if (length > room)
            cut = true;
        line.append(start, std::min(length, room));
        begin_ += feed ? length + 1 : length;
        if (feed) {
            feedFound = true;
            break;
        }
    }
    // Half a character left by the cut would fail the UTF-8 test and have the whole line read as
    // Latin-1. An uncut line keeps its broken tail for that test to see.
    if (cut)
        dropIncompleteUtf8Tail(line);
    return feedFound;
}

bool LineReader::nextView(std::string_view& line)
{
    line = {};
    if (atEnd())
        return false;
    ++lineNumber_;
    const char* start = buffer_.get() + begin_;
    const std::optional<PlainLine> plain = findPlainLine(start, end_ - begin_);
    // begin_ has not moved yet, so a line refused here is read again from its first byte by
    // readRawLine, which applies the limit.
    if (plain && plain->length <= maxLineBytes_) {
        begin_ += plain->used;
        line = std::string_view(start, plain->length);
        return true;
    }
    line_.clear();
    const bool feedFound = readRawLine(line_);
    // Carriage returns after the last line feed are dropped like any other: they make no line.
    if (!feedFound && line_.find_first_not_of('\r') == std::string::npos) {
        --lineNumber_;
        return false;
    }
    normaliseLine();
    line = line_;
    return true;
}

void LineReader::normaliseLine()
{
    // Returns go first, so that one lying inside a multibyte character does not make the line fail
    // the test.
    if (line_.find('\r') != std::string::npos)
        std::erase(line_, '\r');
    if (isValidUtf8(line_))
        return;
    converted_.clear();
    appendLatin1AsUtf8(line_, converted_);
    // Each byte from 0x80 up became two, so the result may be longer than maxLineBytes_. Swapping
    // leaves both strings' storage for later lines.
    line_.swap(converted_);
}

}  // namespace linderia
