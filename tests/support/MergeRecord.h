#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/Outcome.h"

// The frozen form of one grouping run, shared by the golden cases of the grouping
// (tests/gml/golden/merge), the program that writes them and the fuzz target that replays its
// corpus against them. A run is kept as two files side by side: the GML it saved, byte for byte
// (absent when it saved none), and a text with how it ended and every message it gave.
namespace linderia::test {

// The two modes of a grouping, each with the names of its two frozen files.
struct MergeMode {
    bool oneParcel;
    const char* output;  // the GML saved
    const char* record;  // how it ended and its messages
};

inline constexpr MergeMode kCollectionMode{false, "coleccion.gml", "coleccion.txt"};
inline constexpr MergeMode kOneParcelMode{true, "unica.gml", "unica.txt"};
inline constexpr MergeMode kMergeModes[] = {kCollectionMode, kOneParcelMode};

// The group name the fuzz target gives in the single-parcel mode, and so its frozen cases.
inline constexpr const char* kFuzzGroupName = "GRUPO_1";
// The names the fuzz target writes its input's two documents under.
inline constexpr const char* kFuzzFirstFile = "primero.gml";
inline constexpr const char* kFuzzSecondFile = "segundo.gml";

// `text` with every `folder` (a folder's name with its trailing separator) taken out, so that a
// message naming an input by its full path reads the same wherever the inputs lie.
inline std::string withoutFolder(std::string text, const std::string& folder)
{
    if (folder.empty())
        return text;
    for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;)
        text.erase(at, folder.size());
    return text;
}

// How a run that returned ended, as its record names it.
inline const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return "Done";
    case Outcome::Stopped:
        return "Stopped";
    case Outcome::Cancelled:
        return "Cancelled";
    }
    return "?";
}

// One line of the record: a backslash and a line break inside the text are written as \\ and
// \n, so that every message keeps to its line.
inline std::string recordLine(std::string_view key, std::string_view text)
{
    std::string line(key);
    line += ": ";
    for (const char c : text) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line + "\n";
}

// The record of a run: "outcome: " and how it ended (Done, Stopped, Cancelled or PlatformError),
// then "message: " and each message in the order given, then, for a run that a PlatformError
// ended, "error: " and its text.
inline std::string mergeRecord(std::string_view outcome, const std::vector<std::string>& messages,
                               std::string_view error = {})
{
    std::string record = recordLine("outcome", outcome);
    for (const std::string& message : messages)
        record += recordLine("message", message);
    if (!error.empty())
        record += recordLine("error", error);
    return record;
}

// Where two texts first differ, with a little of each from there: what a failure shows instead
// of two whole files. Empty when they are equal.
inline std::string firstDifference(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return {};
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i)
        line += expected[i] == '\n' ? 1 : 0;
    const auto excerpt = [at](std::string_view text) {
        return at < text.size() ? "«" + std::string(text.substr(at, 60)) + "»"
                                : std::string("the end");
    };
    return "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) +
           "): expected " + excerpt(expected) + ", got " + excerpt(actual);
}

}  // namespace linderia::test
