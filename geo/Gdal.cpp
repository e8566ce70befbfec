#include "geo/Gdal.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include "parcel/Errors.h"

namespace linderia::geo {

void ensureGdal()
{
    static const bool registered = [] {
        // A driver that fails to load says so to this scope, not to standard error.
        const GdalErrorScope quiet;
        // One degree of turn per chord: on an arc of 100 m radius a chord departs from the arc
        // by less than 4 mm, well inside what a survey of a parcel measures.
        CPLSetConfigOption("OGR_ARC_STEPSIZE", "1");
        GDALAllRegister();
        return true;
    }();
    (void)registered;
}

GdalErrorScope::GdalErrorScope()
{
    CPLPushErrorHandlerEx(
        [](CPLErr errorClass, CPLErrorNum errorNumber, const char* message) {
            auto* scope = static_cast<GdalErrorScope*>(CPLGetErrorHandlerUserData());
            if (scope && (errorClass == CE_Failure || errorClass == CE_Fatal))
                scope->lastError_ = message ? message : "";
            (void)errorNumber;
        },
        this);
}

GdalErrorScope::~GdalErrorScope()
{
    CPLPopErrorHandler();
}

void GdalErrorScope::fail(const std::string& what) const
{
    if (lastError_.empty())
        throw PlatformError(what + ".");
    throw PlatformError(what + ": " + lastError_ + ".");
}

}  // namespace linderia::geo
