#pragma once

#include <string>

#include "parcel/Errors.h"

namespace linderia {

// Why a file operation failed, in Spanish, from the system's error number.
std::string fileErrorReason(int errorNumber);

// The error box text for a failed file operation: what was being done up to the file's article,
// the file (namedFile) and why, e.g. from "No se puede abrir el":
// No se puede abrir el archivo «/a/b.txt»: el archivo o la carpeta no existe.
std::string fileErrorText(const std::string& action, const std::string& path, int errorNumber);

// Throws PlatformError with fileErrorText(action, path, errorNumber).
[[noreturn]] void throwFileError(const std::string& action, const std::string& path,
                                 int errorNumber);

}  // namespace linderia
