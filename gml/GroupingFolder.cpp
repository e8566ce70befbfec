/*
 * Joins names to a folder by plain text, keeping their order and duplicates and never checking
 * that a file exists.
 */
#include "gml/GroupingFolder.h"

namespace linderia {

std::vector<std::string> resolveInLastFolder(const std::vector<std::string>& names,
                                             const std::string& lastChosenFile)
{
    // The file dialogs give "/" as separator on every platform.
    const std::size_t slash = lastChosenFile.rfind('/');
    // The slash is kept, so "/a/b.gml" gives "/a/" and "c.gml" becomes "/a/c.gml"; without a slash
    // the prefix is empty.
    const std::string folder =
        slash == std::string::npos ? std::string() : lastChosenFile.substr(0, slash + 1);
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back(folder + name);
    return paths;
}

}  // namespace linderia
