#pragma once

// Loading a module of the program at run time, and the program's own file.

#include <string>

// How the file name of a module ends on this system.
#if defined(_WIN32)
#define LINDERIA_MODULE_SUFFIX ".dll"
#else
#define LINDERIA_MODULE_SUFFIX ".so"
#endif

namespace linderia::sys {

// The running program's file, links resolved; empty when the system does not say.
std::string programFile();

// Loads the module at `path` with its symbols kept to itself; nullptr with `reason` set when it
// does not load. A loaded module is never unloaded.
void* loadModule(const std::string& path, std::string& reason);
// The address of the exported function `name` of a loaded module, or nullptr.
void* moduleFunction(void* module, const char* name);

}  // namespace linderia::sys
