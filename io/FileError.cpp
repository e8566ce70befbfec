#include "io/FileError.h"

#include <cerrno>
#include <system_error>

namespace linderia {

namespace {

// The user reads these in a Spanish error box; the causes a user can act on get Spanish words,
// the rest keep the system's own text.
std::string reasonText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "el fichero o la carpeta no existe";
    case EACCES:
    case EPERM:
        return "acceso denegado";
    case EISDIR:
        return "es una carpeta, no un fichero";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case ENOSPC:
        return "no queda espacio en el disco";
    case EROFS:
        return "el disco es de solo lectura";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case EIO:
        return "error de entrada/salida del disco";
    default:
        return std::generic_category().message(errorNumber);
    }
}

}  // namespace

std::string fileErrorText(const std::string& action, const std::string& path, int errorNumber)
{
    return action + " \"" + path + "\": " + reasonText(errorNumber) + ".";
}

void throwFileError(const std::string& action, const std::string& path, int errorNumber)
{
    throw PlatformError(fileErrorText(action, path, errorNumber));
}

}  // namespace linderia
