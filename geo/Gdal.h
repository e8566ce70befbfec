#pragma once

#include <string>

namespace linderia::geo {

// Registers GDAL's drivers once for the whole process (the first call does it, under a
// thread-safe static) and sets the options every reading shares: arcs and bulges of drawings
// become chords every degree of turn. Never fails.
void ensureGdal();

// While it lives, GDAL's errors and warnings on this thread are kept here instead of being
// printed to standard error; the scope before it is restored when it ends.
class GdalErrorScope {
public:
    GdalErrorScope();
    ~GdalErrorScope();
    GdalErrorScope(const GdalErrorScope&) = delete;
    GdalErrorScope& operator=(const GdalErrorScope&) = delete;

    // The last error GDAL reported in this scope (warnings are not errors), empty when none.
    const std::string& lastError() const { return lastError_; }

    // GDAL's last error in Spanish, its own text following in brackets: "el archivo está dañado o
    // incompleto (GDAL: «Corrupted .shp file»)"; empty when there is none.
    std::string explained() const;

    // Throws PlatformError with `what` followed by the explained last error, when there is one.
    [[noreturn]] void fail(const std::string& what) const;

private:
    std::string lastError_;
    int lastNumber_ = 0;  // GDAL's CPLErrorNum of the last error
};

}  // namespace linderia::geo
