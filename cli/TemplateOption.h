#pragma once

#include <QCommandLineParser>

#include "gml/XmlDocument.h"

namespace linderia::cli {

// Loads a template: the --plantilla option when given, otherwise the data file found by name.
// Throws PlatformError when no file is found or it does not load.
void loadTemplate(xml::Document& document, const QCommandLineParser& parser, const char* name);

}  // namespace linderia::cli
