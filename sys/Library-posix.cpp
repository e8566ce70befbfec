#include <filesystem>
#include <system_error>

#include <dlfcn.h>

#include "sys/Library.h"

namespace linderia::sys {

std::string programFile()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

void* loadModule(const std::string& path, std::string& reason)
{
    // RTLD_LOCAL: each module's copies of the core stay its own and never stand in for the
    // program's or another module's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* text = dlerror();
        reason = text ? text : "error desconocido";
    }
    return module;
}

void* moduleFunction(void* module, const char* name)
{
    return dlsym(module, name);
}

}  // namespace linderia::sys
