/*
 * Carries out the file operations through the C runtime's descriptors, and through Windows calls
 * where the runtime has no equivalent. Paths are widened before each call, and descriptors are
 * opened in binary, so that no line ending is changed. Windows calls report through GetLastError,
 * which is turned into errno to give callers the same contract as the runtime's own failures.
 */
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "sys/Files.h"
#include "sys/WideText.h"

namespace linderia::sys {

namespace {

// The runtime's _read and _write reject counts above INT_MAX. A larger request is cut to that, so
// 3 GiB moves at most 2147483647 bytes in one call and the caller must loop for the rest.
unsigned clampedLength(std::size_t length)
{
    return static_cast<unsigned>(length < INT_MAX ? length : INT_MAX);
}

void copyStatus(const struct _stat64& info, FileStatus& status)
{
    status.directory = (info.st_mode & _S_IFMT) == _S_IFDIR;
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.permissions = info.st_mode & 0777;
}

// errno for the system's last error, for the few calls that give no errno themselves.
int errnoOfLastError()
{
    // Must run before another Windows call can replace the last error; codes not listed become
    // EIO.
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

}  // namespace

int openForReading(const std::string& path, bool /*noWait*/)
{
    // Windows opens a folder for reading only through its own calls: refuse it as POSIX reads fail.
    const std::wstring wide = wideOf(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // When the attributes can't be read, the open below goes ahead and sets errno itself.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return -1;
    }
    return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int openStandardInput()
{
    // A duplicate, so closing it leaves the program's own descriptor 0 open.
    const int descriptor = _dup(0);
    if (descriptor >= 0)
        _setmode(descriptor, _O_BINARY);
    return descriptor;
}

int createExclusive(const std::string& path)
{
    // _O_EXCL with _O_CREAT makes the open fail if the name exists, instead of reusing the file.
    return _wopen(wideOf(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

std::ptrdiff_t readSome(int descriptor, void* buffer, std::size_t length)
{
    return _read(descriptor, buffer, clampedLength(length));
}

std::ptrdiff_t writeSome(int descriptor, const void* buffer, std::size_t length)
{
    return _write(descriptor, buffer, clampedLength(length));
}

int flushToDisk(int descriptor)
{
    return _commit(descriptor);
}

int closeFile(int descriptor)
{
    return _close(descriptor);
}

bool statusOf(int descriptor, FileStatus& status)
{
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0)
        return false;
    copyStatus(info, status);
    return true;
}

bool statusOf(const std::string& path, FileStatus& status)
{
    struct _stat64 info {};
    if (_wstat64(wideOf(path).c_str(), &info) != 0)
        return false;
    copyStatus(info, status);
    return true;
}

bool mayWrite(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // GetFileAttributesW leaves errno alone, so it is set here for the caller.
        errno = errnoOfLastError();
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    return true;
}

void keepPermissions(int /*descriptor*/, unsigned /*permissions*/)
{
    // Windows files carry no POSIX permissions; ReplaceFileW keeps the replaced file's own.
}

int replaceFile(const std::string& from, const std::string& to)
{
    const std::wstring source = wideOf(from);
    const std::wstring target = wideOf(to);
    // ReplaceFileW keeps the replaced file's attributes and security; a target that is not there
    // yet takes the new file's name, written through to the disk.
    if (ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr))
        return 0;
    // Tried after any failure of ReplaceFileW, not just a missing target. MOVEFILE_COPY_ALLOWED is
    // not given, so a move to another volume fails.
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Reports the failure of the move; the reason ReplaceFileW gave is lost by then.
    errno = errnoOfLastError();
    return -1;
}

int removeFile(const std::string& path)
{
    return _wunlink(wideOf(path).c_str());
}

std::FILE* openStream(const std::string& path, const char* mode)
{
    return _wfopen(wideOf(path).c_str(), wideOf(mode).c_str());
}

long processId()
{
    return static_cast<long>(GetCurrentProcessId());
}

void prepareStandardStreams()
{
    // In text mode the runtime would turn LF into CR LF on output, drop the CR on input and take
    // Ctrl+Z as the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

}  // namespace linderia::sys
