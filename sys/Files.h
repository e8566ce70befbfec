#pragma once

// The file calls the program makes below the C++ library: descriptors, replacing a file, the
// standard streams. Paths are UTF-8 everywhere; on Windows they reach the system through its
// wide-character calls. Failures return -1 (or false) with the reason in errno.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace linderia::sys {

// A UTF-8 path as the C++ library's path and back, on every system (a plain std::string would be
// taken in the Windows code page).
inline std::filesystem::path pathOf(std::string_view utf8)
{
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The same with "/" between the folders, as libraries that take URIs want it.
inline std::string genericUtf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Opens a file for reading, in binary, not inherited by child processes. `noWait` never blocks
// on a named pipe put where a file was.
int openForReading(const std::string& path, bool noWait = false);
// The program's standard input as a descriptor of its own, in binary.
int openStandardInput();
// Creates a new file for writing, in binary; fails with EEXIST when the name is taken.
int createExclusive(const std::string& path);

// One read or write call; -1 with errno on failure (EINTR included: callers retry).
std::ptrdiff_t readSome(int descriptor, void* buffer, std::size_t length);
std::ptrdiff_t writeSome(int descriptor, const void* buffer, std::size_t length);
// Flushes what was written to the disk.
int flushToDisk(int descriptor);
int closeFile(int descriptor);

struct FileStatus {
    bool directory = false;
    bool regular = false;
    std::uint64_t size = 0;
    unsigned permissions = 0;  // the POSIX mode's permission bits
};

// The status of an open file or of a path (a link followed); false with errno when unknown.
bool statusOf(int descriptor, FileStatus& status);
bool statusOf(const std::string& path, FileStatus& status);
// True when the current user may write to the existing file; false with errno otherwise.
bool mayWrite(const std::string& path);
// Gives an open file the permission bits of the file it is to replace; only advice.
void keepPermissions(int descriptor, unsigned permissions);
// Puts `from` in the place of `to`, atomically, replacing any file there.
int replaceFile(const std::string& from, const std::string& to);
int removeFile(const std::string& path);

// std::fopen of a UTF-8 path.
std::FILE* openStream(const std::string& path, const char* mode);

// The running process's number, for names of temporary files.
long processId();

// Standard input and output carry bytes as they are (a PNG, a CR LF file); text to the console
// is UTF-8. Called once at the start of a program.
void prepareStandardStreams();

}  // namespace linderia::sys
