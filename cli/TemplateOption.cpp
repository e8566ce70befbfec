/*
 * Chooses one template file and loads it into the caller's document; a path given by the user is
 * taken as it is, with no search of the data folders.
 */
#include "cli/TemplateOption.h"

#include <QCoreApplication>
#include <string>

#include "gml/DataFiles.h"
#include "parcel/Errors.h"
#include "preview/StdText.h"

namespace linderia::cli {

void loadTemplate(xml::Document& document, const QCommandLineParser& parser, const char* name)
{
    if (parser.isSet("plantilla")) {
        document.loadFile(toStd(parser.value("plantilla")));
        return;
    }
    // Qt knows this folder only once the application object exists, so main makes that first.
    const std::string exeDir = toStd(QCoreApplication::applicationDirPath());
    const auto path = findDataFile(name, exeDir);
    if (!path)
        throw PlatformError(std::string("No se encuentra la plantilla ") + name + " en " +
                            dataFileFolderList(exeDir) + ".");
    document.loadFile(*path);
}

}  // namespace linderia::cli
