#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "check/GmlCheck.h"
#include "check/detail/GmlSource.h"
#include "support/ProjectSchema.h"

namespace linderia::check::test {

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read fixture " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The clean parcel every rule case edits: Linderia's template filled with a real pentagon.
inline std::string cleanParcel()
{
    return readText(LINDERIA_TESTS_DIR "/data/parcela_limpia.gml");
}

// `text` with every `from` replaced by `to`. Throws when `from` is absent, so that a case whose
// edit no longer applies fails instead of checking the clean file.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("edit does not apply: " + from);
    for (; at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The findings one per line, for failure messages.
inline std::string describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings)
        text += std::string(severityLabel(f.severity)) + " | " + f.file + " | " + f.parcel + " | " +
                placeText(f) + " | " + f.message + "\n";
    return text.empty() ? "(no findings)\n" : text;
}

inline std::vector<Finding> checkOne(const std::string& text,
                                     const std::string& name = "parcela.gml")
{
    return checkGml({GmlSource{name, text}});
}

}  // namespace linderia::check::test
