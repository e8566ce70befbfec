/*
 * Hands out the version and data folder settings as values fixed when the program is compiled.
 */
#include "gml/BuildInfo.h"

#include "BuildConfig.h"

namespace linderia {

const char* programVersion()
{
    return LINDERIA_VERSION_TEXT;
}

const char* configuredDataFolder()
{
    return LINDERIA_CONFIGURED_DATA_FOLDER;
}

const char* dataFolderFromPrograms()
{
    return LINDERIA_DATA_FOLDER_FROM_PROGRAMS;
}

}  // namespace linderia
