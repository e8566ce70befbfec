#include "io/FileError.h"

#include <cerrno>
#include <string>

namespace linderia {

// The user reads these in a Spanish error box, whatever the session's language: the causes a
// user can act on get their own words, the rest the system's number.
std::string fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "el archivo o la carpeta no existe";
    case EACCES:
    case EPERM:
        return "acceso denegado";
    case EISDIR:
        return "es una carpeta, no un archivo";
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
    case EFBIG:
        return "el archivo es demasiado grande";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case ENOMEM:
        return "no queda memoria";
    default:
        return "error del sistema número " + std::to_string(errorNumber);
    }
}

std::string fileErrorText(const std::string& action, const std::string& path, int errorNumber)
{
    return action + " " + namedFile(path) + ": " + fileErrorReason(errorNumber) + ".";
}

void throwFileError(const std::string& action, const std::string& path, int errorNumber)
{
    throw PlatformError(fileErrorText(action, path, errorNumber));
}

}  // namespace linderia
