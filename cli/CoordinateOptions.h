#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <string>

#include "cli/ReportedRun.h"
#include "geo/BoundaryImport.h"
#include "io/CoordTable.h"
#include "parcel/ParcelEntry.h"
#include "parcel/Result.h"

namespace linderia::cli {

// Adds the options that give the coordinate lists: --coords FILE, or --x FILE and --y FILE, or
// --desde FILE (a drawing or GIS file) with --capa NOMBRE and --elemento N to choose its ring.
void addCoordinateOptions(QCommandLineParser& parser);

// Adds --huso ZONA (30 by default) to a command whose zone serves only to project a ring read
// --desde a geographic file.
void addProjectionZoneOption(QCommandLineParser& parser);

// The usage error of a command that takes its coordinates from those options and no argument
// besides, or an empty text when it is used right.
QString coordinateUsageProblem(const QCommandLineParser& parser);

// The parcel of --huso and the lists of the coordinate options, in MX and MY; a ring read
// --desde a geographic file is projected to that zone. The problem when --desde finds no ring
// to take (none, several, no such layer or number); throws PlatformError when a file cannot be
// read.
Result<ParcelEntry> coordinatesFromOptions(const QCommandLineParser& parser);

// The parcel of --ref, --sup, --huso and the coordinate options; fails as
// coordinatesFromOptions.
Result<ParcelEntry> entryFromOptions(const QCommandLineParser& parser);

// The body of a command that works on the coordinate options alone, run as runReported runs it:
// `body` takes the entry coordinatesFromOptions gives and returns the command's Outcome; the
// command stops with the problem when the options give no coordinates.
template <typename Body>
int runOnCoordinates(const QCommandLineParser& parser, Body body)
{
    return runReported([&] {
        Result<ParcelEntry> loaded = coordinatesFromOptions(parser);
        if (!loaded)
            return stopWith(loaded.problem());
        return body(*loaded);
    });
}

// The number given with --elemento, nullopt when it is not given; a problem when it is not a
// number from 1 on.
Result<std::optional<int>> elementOption(const QCommandLineParser& parser);

// The columns given with --columnas X,Y; nullopt when not given or not two different numbers
// from 1 on.
std::optional<CoordColumns> columnsOption(const QCommandLineParser& parser);

// The ring of a drawing or GIS file that --capa and --elemento choose, projected to `zone` when
// the file is geographic; says on standard error that it was projected and which
// parts were left out. The problem when no ring can be taken (the message lists the rings there
// are); throws PlatformError when the file cannot be read. It needs GDAL: each binary defines it,
// the program forwarding it to the GDAL module (ExtraCommands.h), which loads on first use.
Result<geo::BoundaryCandidate> importBoundary(const QCommandLineParser& parser, const QString& path,
                                              const std::string& zone);

}  // namespace linderia::cli
