#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gml/DocumentMemory.h"

namespace linderia::check {

// A file's text as first read: where the file is, how long the text was and its checksum, so
// that the file can be read again and found to hold the same text or not.
struct FileReading {
    std::string path;
    std::size_t size = 0;
    std::uint64_t checksum = 0;
};

// The checksum a FileReading keeps of a text. Any one changed byte, and any change of length,
// changes it; it guards against a file written while it is checked, not against an adversary.
std::uint64_t checksumOf(std::string_view text);

// The text of a GML source as it was read, for the schema validation, which reads it from its
// start beside the parse of the checker's tree: the bytes themselves, or the file they were read
// from, read again, so that the tree can be parsed in place in the only copy of the bytes.
class SourceText {
public:
    SourceText() = default;
    // Bytes in memory, which outlive this text and everything read from it.
    explicit SourceText(std::string_view bytes) : bytes_(bytes) {}
    // A file, read again from its start whenever it is read.
    explicit SourceText(FileReading file) : file_(std::move(file)) {}

    // Reads a text from its start, in pieces.
    class Reader {
    public:
        ~Reader();
        // Made in place only (SourceText::reader), never copied or moved: it may hold a file open.
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        // Copies the next bytes, at most `length`, to `buffer`; returns how many, 0 at the end of
        // the text.
        std::size_t read(char* buffer, std::size_t length);

        // Whether the text read is the one first read: always, for bytes in memory; for a file,
        // when it still holds the same text (read to its end, if not yet, to tell).
        bool intact();

    private:
        friend class SourceText;
        explicit Reader(std::string_view bytes);
        explicit Reader(const FileReading& file);
        bool refill();

        std::string_view unread_;  // what is left of the bytes, or of the piece last read
        const FileReading* file_ = nullptr;
        int descriptor_ = -1;
        bool failed_ = false;   // the file could not be opened or read, or is no longer the same
        std::size_t done_ = 0;  // the bytes read from the file so far
        std::uint64_t state_[4] = {};
        std::unique_ptr<char[]> piece_;
    };

    Reader reader() const;

    // The whole text in one piece: the bytes themselves, or the file's text read again; nullopt
    // when the file no longer holds the text first read.
    struct Whole {
        std::string_view bytes;
        xml::TextBuffer held;  // the file's text, which `bytes` points into
    };
    std::optional<Whole> whole() const;

    // The length of the text.
    std::size_t size() const { return file_ ? file_->size : bytes_.size(); }

private:
    std::string_view bytes_;
    std::optional<FileReading> file_;
};

}  // namespace linderia::check
