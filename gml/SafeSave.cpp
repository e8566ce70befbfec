#include "gml/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "parcel/Errors.h"

namespace linderia::xml::detail {

namespace {

[[noreturn]] void failWriting(const std::string& path, int error)
{
    throw PlatformError("No se puede escribir el archivo «" + path + "»: " + std::strerror(error));
}

// A temporary file that removes itself unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const std::string& pattern, const std::string& target) : target_(target)
    {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0)
            failWriting(target_, errno);
        name_ = name.data();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(name_.c_str());
    }

    void write(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t written = ::write(fd_, text.data(), text.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                failWriting(target_, errno);
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void setMode(mode_t mode)
    {
        if (::fchmod(fd_, mode) != 0)
            failWriting(target_, errno);
    }

    // Flushes and closes the file, then puts it in the target's place.
    void commit()
    {
        // A full disk may show only when the data reaches it, so both results count.
        if (::fsync(fd_) != 0)
            failWriting(target_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            failWriting(target_, errno);
        if (::rename(name_.c_str(), target_.c_str()) != 0)
            failWriting(target_, errno);
        committed_ = true;
    }

private:
    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

// The permissions the saved file should have: those of the file it replaces, else what a
// plain creation under the process's umask would give (mkstemp creates owner-only files).
mode_t modeFor(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Makes the rename itself durable; the data is already safe, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void saveTextSafely(const std::string& path, std::string_view text)
{
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();

    TemporaryFile file(pattern, path);
    file.write(text);
    file.setMode(modeFor(path));
    file.commit();
    syncFolder(folder);
}

}  // namespace linderia::xml::detail
