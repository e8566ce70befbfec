#pragma once

#include <string>
#include <string_view>

namespace linderia {

// Writes a file so that it is replaced only when complete: the text goes to a new temporary
// file in the target's folder, which takes the target's name when committed. Until then, and
// when anything fails, an earlier file of that name stays as it was. Writing through a symbolic
// link replaces the file it points to, not the link.
class AtomicFile {
public:
    // Creates the temporary file beside `path`. Throws PlatformError naming `path` when it is a
    // folder, an existing file without write access, or its folder does not take a new file
    // (missing, no access, read-only).
    explicit AtomicFile(std::string path);

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();

    // Adds text at the end. Throws PlatformError naming the target when the disk refuses it.
    void write(std::string_view text);

    // Writes what is left, flushes it to the disk and puts the file in the target's place. Throws
    // PlatformError naming the target on failure; the earlier file then stays.
    void commit();

private:
    void flushBuffer();
    void discard() noexcept;
    [[noreturn]] void fail(int errorNumber);

    std::string name_;
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    std::string buffer_;
    bool committed_ = false;
};

}  // namespace linderia
