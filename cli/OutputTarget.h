#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "parcel/Outcome.h"

namespace linderia::cli {

// The file a command writes for -o: the file named, or for "-" a file named `name` in a fresh
// temporary folder, whose bytes go to standard output once the command is done. Real files keep
// their safe save (replaced only when complete); the temporary folder goes with the object.
class OutputTarget {
public:
    // Throws PlatformError when the temporary folder cannot be made.
    OutputTarget(const QString& value, const QString& name);

    // The file the command writes.
    const std::string& path() const { return path_; }

    // With "-", copies the written file to standard output; nothing otherwise. Throws
    // PlatformError when the file cannot be read.
    void deliver() const;

    // Runs deliver() when the outcome is Done, and gives the outcome back.
    Outcome deliverIfDone(Outcome outcome) const;

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::string path_;
};

}  // namespace linderia::cli
