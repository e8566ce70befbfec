/*
 * Gives a command one real path to write to, whether its output is a file or standard output. The
 * constructor chooses the path, the command fills it, and only then may deliver() copy it out.
 */
#include "cli/OutputTarget.h"

#include <cerrno>
#include <cstdio>

#include "io/FileError.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"
#include "sys/Files.h"

namespace linderia::cli {

OutputTarget::OutputTarget(const QString& value, const QString& name)
{
    if (value != "-") {
        path_ = toStd(value);
        return;
    }
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid())
        throw PlatformError("No se puede crear una carpeta temporal para la salida: " +
                            toStd(folder_->errorString()) + ".");
    path_ = toStd(folder_->filePath(name));
}

void OutputTarget::deliver() const
{
    // A null folder_ means a real file was named, which is already in place.
    if (!folder_)
        return;
    std::FILE* in = sys::openStream(path_, "rb");
    if (!in)
        throwFileError("No se puede leer el", path_, errno);
    char buffer[1 << 16];
    // A file of 100000 bytes goes out as 65536 and then 34464; the next read gives 0 and ends the
    // loop.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, got, stdout);
    std::fclose(in);
    std::fflush(stdout);
}

Outcome OutputTarget::deliverIfDone(Outcome outcome) const
{
    if (outcome == Outcome::Done)
        deliver();
    return outcome;
}

}  // namespace linderia::cli
