#include "io/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "io/FileError.h"
#include "sys/Files.h"

namespace linderia {

namespace {

constexpr std::size_t kFlushBytes = std::size_t{1} << 16;
constexpr int kNameAttempts = 100;

// The file a name stands for: a symbolic link is followed so that the save replaces the file it
// points to instead of turning the link into a plain file.
std::string resolveTarget(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(sys::pathOf(path), error))
        return path;
    const std::filesystem::path target =
        std::filesystem::weakly_canonical(sys::pathOf(path), error);
    return error ? path : sys::utf8Of(target);
}

std::string tempNameFor(const std::string& path, int attempt)
{
    static std::atomic<unsigned> counter{0};
    return path + ".~" + std::to_string(sys::processId()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt) + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : name_(std::move(path)), path_(resolveTarget(name_))
{
    sys::FileStatus existing;
    const bool exists = sys::statusOf(path_, existing);
    if (exists && existing.directory)
        throwFileError("No se puede crear el", name_, EISDIR);
    // The rename would replace a file that the user may not write; refuse it as an overwrite
    // in place would be refused.
    if (exists && !sys::mayWrite(path_))
        throwFileError("No se puede crear el", name_, errno);
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        tempPath_ = tempNameFor(path_, attempt);
        fd_ = sys::createExclusive(tempPath_);
        if (fd_ < 0 && errno != EEXIST && errno != EINTR)
            throwFileError("No se puede crear el", name_, errno);
    }
    if (fd_ < 0)
        throwFileError("No se puede crear el", name_, EEXIST);
    // A replaced file keeps its permissions, as it would when overwritten in place; failing to
    // copy them leaves the usual permissions of a new file, which loses nothing.
    if (exists)
        sys::keepPermissions(fd_, existing.permissions);
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        discard();
}

void AtomicFile::discard() noexcept
{
    if (fd_ >= 0)
        sys::closeFile(fd_);
    fd_ = -1;
    if (!tempPath_.empty())
        sys::removeFile(tempPath_);
    tempPath_.clear();
}

void AtomicFile::fail(int errorNumber)
{
    discard();
    throwFileError("No se puede escribir el", name_, errorNumber);
}

void AtomicFile::write(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= kFlushBytes)
        flushBuffer();
}

void AtomicFile::flushBuffer()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const std::ptrdiff_t count =
            sys::writeSome(fd_, buffer_.data() + done, buffer_.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            fail(errno);
        done += static_cast<std::size_t>(count);
    }
    buffer_.clear();
}

void AtomicFile::commit()
{
    flushBuffer();
    if (sys::flushToDisk(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (sys::closeFile(fd) != 0)
        fail(errno);
    if (sys::replaceFile(tempPath_, path_) != 0)
        fail(errno);
    tempPath_.clear();
    committed_ = true;
}

}  // namespace linderia
