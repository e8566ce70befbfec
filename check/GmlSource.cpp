#include "check/GmlSource.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "io/FileError.h"

namespace linderia::check {

GmlSource readGmlSource(const std::string& path)
{
    const char* action = "No se puede leer el fichero";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throwFileError(action, path, errno);
    GmlSource source{path, {}};
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        source.text.append(buffer, count);
    // Opening a folder succeeds on Linux; the read is what fails, with EISDIR.
    if (std::ferror(file.get()))
        throwFileError(action, path, errno);
    return source;
}

}  // namespace linderia::check
