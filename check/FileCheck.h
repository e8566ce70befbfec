#pragma once

#include <string>
#include <vector>

#include "check/Finding.h"
#include "check/NeighbourMap.h"

namespace linderia::check {

// A file to check: where it is, and the name its findings give it.
struct FileToCheck {
    std::string path;
    std::string name;
};

// What checking files found, and whether some could not be read.
struct FilesCheck {
    std::vector<Finding> findings;
    bool unreadable = false;
};

// The one loop that reads files to check, for the window and the command line alike: reads each
// file (under the loader's size limit) and checks those read together with checkGml. A file that
// cannot be read (missing, a folder, too large) is an Error of its own and the others are checked
// still. With the municipality's map of `neighbours`, each parcel is also checked against it. The
// findings come file by file in the order of `files`. Throws PlatformError only when the checker
// itself cannot run (GEOS, the schema set).
FilesCheck checkGmlFiles(const std::vector<FileToCheck>& files,
                         const NeighbourOptions& neighbours = {});

}  // namespace linderia::check
