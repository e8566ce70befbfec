#include "check/detail/GmlSource.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "gml/LoadChecks.h"
#include "io/FileError.h"
#include "sys/Files.h"

namespace linderia::check {

GmlSource readGmlSource(const std::string& path)
{
    const char* action = "No se puede leer el";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(sys::openStream(path, "rb"), &std::fclose);
    if (!file)
        throwFileError(action, path, errno);
    // The loader's limit, before anything is read and again while reading a file that grows.
    sys::FileStatus status;
    GmlSource source(path, {});
    if (sys::statusOf(fileno(file.get()), status) && status.regular) {
        const auto size = static_cast<std::size_t>(status.size);
        xml::checkFileSize(path, size);
        // A municipality's file is tens of megabytes: it is read straight into memory that
        // takes huge pages.
        source.read = xml::TextBuffer(size);
        const std::size_t count = std::fread(source.read.data(), 1, size, file.get());
        source.read.truncate(count);
        const int next = count == size ? std::fgetc(file.get()) : EOF;
        if (next == EOF) {
            if (std::ferror(file.get()))
                throwFileError(action, path, errno);
            return source;
        }
        // The file grew while it was read: the rest goes on in the string.
        source.text.assign(source.read.data(), source.read.size());
        source.text.push_back(static_cast<char>(next));
        source.read = xml::TextBuffer();
    }
    constexpr std::size_t kChunk = 1 << 20;
    for (;;) {
        const std::size_t size = source.text.size();
        const std::size_t room =
            source.text.capacity() > size ? source.text.capacity() - size : kChunk;
        source.text.resize(size + room);
        const std::size_t count = std::fread(source.text.data() + size, 1, room, file.get());
        source.text.resize(size + count);
        if (count == 0)
            break;
        xml::checkFileSize(path, source.text.size());
    }
    // Opening a folder succeeds on Linux; the read is what fails, with EISDIR.
    if (std::ferror(file.get()))
        throwFileError(action, path, errno);
    return source;
}

}  // namespace linderia::check
