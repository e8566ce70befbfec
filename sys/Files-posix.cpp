/*
 * Passes each file operation to its POSIX call and hands back the result with errno untouched.
 * Short reads and writes and EINTR are therefore for the caller to handle, and descriptors belong
 * to whoever opened them.
 */
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/Files.h"

namespace linderia::sys {

namespace {

void copyStatus(const struct stat& info, FileStatus& status)
{
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    // Keeps the set-user-ID, set-group-ID and sticky bits beside the nine permission bits.
    status.permissions = info.st_mode & 07777;
}

}  // namespace

int openForReading(const std::string& path, bool noWait)
{
    // With O_NONBLOCK, opening a named pipe that has no writer returns at once instead of waiting
    // for one.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (noWait ? O_NONBLOCK : 0));
}

int openStandardInput()
{
    return ::open("/dev/stdin", O_RDONLY | O_CLOEXEC);
}

int createExclusive(const std::string& path)
{
    // O_CREAT with O_EXCL checks and creates in one step, so two processes can't both get the
    // name; the umask narrows 0666.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

std::ptrdiff_t readSome(int descriptor, void* buffer, std::size_t length)
{
    return ::read(descriptor, buffer, length);
}

std::ptrdiff_t writeSome(int descriptor, const void* buffer, std::size_t length)
{
    return ::write(descriptor, buffer, length);
}

int flushToDisk(int descriptor)
{
    return ::fsync(descriptor);
}

int closeFile(int descriptor)
{
    return ::close(descriptor);
}

bool statusOf(int descriptor, FileStatus& status)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return false;
    copyStatus(info, status);
    return true;
}

bool statusOf(const std::string& path, FileStatus& status)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    copyStatus(info, status);
    return true;
}

bool mayWrite(const std::string& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

void keepPermissions(int descriptor, unsigned permissions)
{
    ::fchmod(descriptor, static_cast<mode_t>(permissions));
}

int replaceFile(const std::string& from, const std::string& to)
{
    // rename works only within one file system, so `from` must be on the same one as `to`.
    return ::rename(from.c_str(), to.c_str());
}

int removeFile(const std::string& path)
{
    return ::unlink(path.c_str());
}

std::FILE* openStream(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

long processId()
{
    return static_cast<long>(::getpid());
}

// POSIX streams don't translate bytes, so there is nothing to set.
void prepareStandardStreams() {}

}  // namespace linderia::sys
