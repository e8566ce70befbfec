#include "io/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileError.h"

namespace linderia {

namespace {

constexpr std::size_t kFlushBytes = std::size_t{1} << 16;
constexpr int kNameAttempts = 100;

// The file a name stands for: a symbolic link is followed so that the save replaces the file it
// points to instead of turning the link into a plain file.
std::string resolveTarget(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

std::string tempNameFor(const std::string& path, int attempt)
{
    static std::atomic<unsigned> counter{0};
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt) + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : name_(std::move(path)), path_(resolveTarget(name_))
{
    struct stat existing {};
    const bool exists = ::stat(path_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throwFileError("No se puede crear el fichero", name_, EISDIR);
    // The rename would replace a file that the user may not write; refuse it as an overwrite
    // in place would be refused.
    if (exists && ::access(path_.c_str(), W_OK) != 0)
        throwFileError("No se puede crear el fichero", name_, errno);
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        tempPath_ = tempNameFor(path_, attempt);
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST && errno != EINTR)
            throwFileError("No se puede crear el fichero", name_, errno);
    }
    if (fd_ < 0)
        throwFileError("No se puede crear el fichero", name_, EEXIST);
    // A replaced file keeps its permissions, as it would when overwritten in place; failing to
    // copy them leaves the usual permissions of a new file, which loses nothing.
    if (exists)
        ::fchmod(fd_, existing.st_mode & 07777);
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        discard();
}

void AtomicFile::discard() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

void AtomicFile::fail(int errorNumber)
{
    discard();
    throwFileError("No se puede escribir el fichero", name_, errorNumber);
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
        const ssize_t count = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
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
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        fail(errno);
    tempPath_.clear();
    committed_ = true;
}

}  // namespace linderia
