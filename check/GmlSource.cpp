#include "check/GmlSource.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

#include "gml/LoadChecks.h"
#include "io/FileError.h"

namespace linderia::check {

GmlSource readGmlSource(const std::string& path)
{
    const char* action = "No se puede leer el fichero";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throwFileError(action, path, errno);
    // The loader's limit, before anything is read and again while reading a file that grows.
    struct stat status {};
    if (::fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode))
        xml::checkFileSize(path, static_cast<std::uintmax_t>(status.st_size));
    GmlSource source{path, {}};
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        source.text.append(buffer, count);
        xml::checkFileSize(path, source.text.size());
    }
    // Opening a folder succeeds on Linux; the read is what fails, with EISDIR.
    if (std::ferror(file.get()))
        throwFileError(action, path, errno);
    return source;
}

}  // namespace linderia::check
