#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gml/GmlMerge.h"
#include "parcel/Errors.h"
#include "support/MergeRecord.h"
#include "support/ScriptedDialogs.h"

// One golden case of the grouping: a folder holding its input files, the file caso.txt that says
// how the grouping is run on them, and, for each mode, what that run saved and said (see
// MergeRecord.h). caso.txt holds one "key: value" a line, and comment lines that begin with "#":
//   files: a.gml b.gml      the inputs, in list order (required; a name may repeat, or name a
//                           file that is not there)
//   name: N                 the group name typed in the single-parcel mode (default GRUPO_1)
//   decimal-separator: ,    the user's decimal separator (default .)
//   template: propia.xml    a grouping template of the case's own (default the installed one)
namespace linderia::test {

namespace fs = std::filesystem;

inline constexpr const char* kMergeCaseFile = "caso.txt";

struct MergeCase {
    std::vector<std::string> comments;  // what the case is and where it comes from
    std::vector<std::string> files;
    std::string name = kFuzzGroupName;
    std::string decimalSeparator = ".";
    std::string templateFile;  // empty for the installed template
};

// The bytes of a file; nullopt when it cannot be opened.
inline std::optional<std::string> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of caso.txt for `c`.
inline std::string mergeCaseText(const MergeCase& c)
{
    std::string text;
    for (const std::string& comment : c.comments)
        text += "# " + comment + "\n";
    text += "files:";
    for (const std::string& file : c.files)
        text += " " + file;
    text += "\n";
    if (c.name != kFuzzGroupName)
        text += "name: " + c.name + "\n";
    if (c.decimalSeparator != ".")
        text += "decimal-separator: " + c.decimalSeparator + "\n";
    if (!c.templateFile.empty())
        text += "template: " + c.templateFile + "\n";
    return text;
}

// The case of `folder`, read from its caso.txt. Throws std::runtime_error, naming the folder,
// when that file is missing, names no input or holds a line it does not know.
inline MergeCase readMergeCase(const fs::path& folder)
{
    const std::optional<std::string> text = fileBytes(folder / kMergeCaseFile);
    const auto refuse = [&folder](const std::string& why) {
        return std::runtime_error(folder.string() + ": " + why);
    };
    if (!text)
        throw refuse(std::string("no ") + kMergeCaseFile);
    MergeCase c;
    std::istringstream lines(*text);
    bool listed = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        if (line.front() == '#') {
            c.comments.push_back(line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1));
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            throw refuse("a line without a key: " + line);
        const std::string key = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        if (key == "files") {
            std::istringstream names(value);
            for (std::string name; names >> name;)
                c.files.push_back(name);
            listed = true;
        } else if (key == "name") {
            c.name = value;
        } else if (key == "decimal-separator") {
            c.decimalSeparator = value;
        } else if (key == "template") {
            c.templateFile = value;
        } else {
            throw refuse("an unknown key: " + key);
        }
    }
    if (!listed)
        throw refuse("no files: line");
    return c;
}

// What one run of the grouping gave: its record and the file it saved, if it saved one.
struct MergeRun {
    std::string record;
    std::optional<std::string> output;
};

// Runs the grouping of the case in `folder` in `mode`, headless, with `installedTemplate` as the
// grouping template unless the case has its own, saving to `output`, which must not exist yet.
// Every dialog is answered as the user would for that mode: the question by the mode, the name
// prompt with the case's name, the save dialog with `output`.
inline MergeRun runMergeCase(const fs::path& folder, const MergeCase& c, const MergeMode& mode,
                             const std::string& installedTemplate, const fs::path& output)
{
    std::vector<std::string> paths;
    for (const std::string& file : c.files)
        paths.push_back((folder / file).string());
    std::optional<std::string> plantilla = installedTemplate;
    if (!c.templateFile.empty())
        plantilla = fileBytes(folder / c.templateFile);

    ScriptedDialogs dialogs;
    dialogs.yesNoAnswers.push_back(mode.oneParcel);
    dialogs.nameAnswers.push_back(c.name);
    dialogs.fileAnswers.push_back(output.string());
    NumberSettings settings;
    settings.decimalSeparator = c.decimalSeparator;

    std::string outcome;
    std::string error;
    try {
        outcome = outcomeName(agrupaGMLs(paths, plantilla, settings, dialogs));
    } catch (const PlatformError& e) {
        outcome = "PlatformError";
        error = e.what();
    }
    // Every input lies in the case's folder: the messages name them as the folder shows them.
    const std::string prefix = (folder / "").string();
    for (std::string& message : dialogs.messages)
        message = withoutFolder(message, prefix);
    MergeRun run;
    run.record = mergeRecord(outcome, dialogs.messages, withoutFolder(error, prefix));
    run.output = fileBytes(output);
    return run;
}

// The case folders under `root`, sorted by name: each folder that holds a caso.txt.
inline std::vector<fs::path> mergeCaseFolders(const fs::path& root)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
        if (entry.is_directory() && fs::exists(entry.path() / kMergeCaseFile))
            folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace linderia::test
