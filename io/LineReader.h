#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "io/LineSource.h"
#include "parcel/Result.h"

namespace linderia {

// Reads a text file line by line through a fixed buffer, so memory does not grow with the file.
//
// A line ends at a line feed. Every carriage return is dropped: one before the line feed is not
// part of the line, and one without a line feed after it is dropped as well. The last line is
// read even without a line break, and a break at the very end makes no extra empty line, nor do
// carriage returns after it (so atEnd() can be false with no line left to read). Bytes
// are kept as they are, NUL included, when the line is valid UTF-8; a line that is not is read
// as Latin-1 and comes out as UTF-8, so every byte sequence gives some line. Encoding is decided
// line by line: one Latin-1 line does not change how its neighbours are read. A byte-order mark
// is not special. A line longer than the reader's limit keeps its first bytes up to the limit
// (cut back to a whole UTF-8 character) and the rest of it is skipped.
class LineReader final : public LineSource {
public:
    // Default limit of a line's stored bytes: far above any real line, small enough that a file
    // without line breaks cannot exhaust memory.
    static constexpr std::size_t kDefaultMaxLineBytes = std::size_t{64} << 20;

    // Opens `path` for reading. When it cannot be opened (missing, a folder, no access), the
    // problem names the file and says why, e.g. No se puede abrir el archivo «a.txt»: acceso
    // denegado.
    static Result<LineReader> open(const std::string& path,
                                   std::size_t maxLineBytes = kDefaultMaxLineBytes);

    // Opens `path` for reading; throws PlatformError with open's problem when it cannot.
    static LineReader openOrThrow(const std::string& path,
                                  std::size_t maxLineBytes = kDefaultMaxLineBytes);

    // Reads the program's standard input, named `name` in messages; throws PlatformError when
    // it cannot be opened.
    static LineReader openStandardInput(const std::string& name,
                                        std::size_t maxLineBytes = kDefaultMaxLineBytes);

    LineReader(LineReader&& other) noexcept;
    LineReader& operator=(LineReader&& other) noexcept;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() override;

    // True when the file has no byte left. Throws PlatformError naming the file and line when
    // the read needed to tell fails.
    bool atEnd() override;

    // The next line, viewed in the read buffer when it needs no change, otherwise in a line the
    // reader keeps; valid until the next read or end test. An empty view and false at the end.
    // Throws PlatformError naming the file and line when a read fails.
    bool nextView(std::string_view& line) override;

    // Number of lines read so far; the line a read error is reported at is this plus one.
    std::size_t lineNumber() const { return lineNumber_; }

private:
    LineReader(int fd, std::string path, std::size_t maxLineBytes);

    // Refills the buffer; false at the end of the file. Throws PlatformError when the read fails.
    bool fill();

    // Appends the bytes of the current line, within the limit, and moves past its line feed.
    // False when the file ended before a line feed.
    bool readRawLine(std::string& line);

    // Drops the carriage returns of line_ and turns it into UTF-8 when it is not.
    void normaliseLine();

    void close() noexcept;

    int fd_ = -1;
    std::string path_;
    std::size_t maxLineBytes_ = kDefaultMaxLineBytes;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool endOfFile_ = false;
    std::size_t lineNumber_ = 0;
    std::string line_;
    std::string converted_;
};

}  // namespace linderia
