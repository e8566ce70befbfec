/*
 * Finds the running program's file and loads modules and their functions through the Windows
 * loader. Text crosses between UTF-8 and wide characters here, and a failed load gives null with
 * the system's message in `reason`.
 */
#include <vector>

#include <windows.h>

#include "sys/Library.h"
#include "sys/WideText.h"

namespace linderia::sys {

std::string programFile()
{
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A path that doesn't fit is cut and the returned length equals the buffer's size, so only
        // a smaller length is a whole path; otherwise the buffer doubles, from 260 to 520 and so
        // on.
        if (length < name.size())
            return utf8OfWide(std::wstring_view(name.data(), length));
        name.resize(name.size() * 2);
    }
}

void* loadModule(const std::string& path, std::string& reason)
{
    // The module's own folder first for the libraries it needs, then the program's and the
    // system's; never the working directory.
    HMODULE module =
        LoadLibraryExW(wideOf(path).c_str(), nullptr,
                       LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module) {
        wchar_t* text = nullptr;
        // Read before FormatMessageW, which can overwrite it.
        const DWORD error = GetLastError();
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::string said = text ? utf8OfWide(text) : std::string();
        // FormatMessageW allocated the buffer; LocalFree accepts null if it failed.
        LocalFree(text);
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
            said.pop_back();
        reason = said.empty() ? "error " + std::to_string(error) : said;
        return nullptr;
    }
    return reinterpret_cast<void*>(module);
}

void* moduleFunction(void* module, const char* name)
{
    // Null when the module exports no such name.
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace linderia::sys
