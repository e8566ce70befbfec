#pragma once

#include <QString>

namespace linderia {

// Opens the file at `path` with the desktop's program for its type; false when the desktop has
// none, so that the caller can say so instead of nothing happening. On Windows the shell tells;
// elsewhere xdg-open starts whatever happens and reports nothing, so the desktop's default
// program for the file's type is asked for first (xdg-mime) and none means false.
bool abreConEscritorio(const QString& path);

}  // namespace linderia
