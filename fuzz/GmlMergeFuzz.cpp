// The merge over two arbitrary documents, as a collection and as one parcel. The input holds
// both files, the second after the first line that reads "--8<--". Whatever the merge saves must
// be well-formed, namespace-well-formed XML, and the files it reads must stay as they were.
// With LINDERIA_FROZEN_MERGES naming a folder of frozen grouping cases
// (tests/gml/golden/merge/fuzz), every input must also save and say, in either mode, byte for
// byte what was frozen for its two documents; an input without a frozen case is a fault then.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "gml/GmlMerge.h"
#include "parcel/Dialogs.h"
#include "parcel/Errors.h"
#include "tests/support/MergeRecord.h"

namespace {

namespace fs = std::filesystem;
namespace golden = linderia::test;

// Both line feeds belong to the marker, so it counts only as a whole line with something before
// it: an input that opens with --8<-- is not cut there.
constexpr std::string_view kCut = "\n--8<--\n";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "merge: %s\n", what.c_str());
    std::abort();
}

// Answers every question of the merge: the mode given, the group name, the output file; keeps
// the messages.
class ScriptedAnswers : public linderia::Dialogs {
public:
    std::vector<std::string> messages;

    ScriptedAnswers(bool oneParcel, std::string output)
        : oneParcel_(oneParcel), output_(std::move(output))
    {
    }
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string&) override { return oneParcel_; }
    std::optional<std::string> chooseFile(linderia::FileDialog) override { return output_; }
    std::optional<std::vector<std::string>> chooseFiles(linderia::FileDialog) override
    {
        return std::nullopt;
    }
    std::optional<std::string> askName() override { return golden::kFuzzGroupName; }

private:
    bool oneParcel_;
    std::string output_;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> readIfThere(const fs::path& path)
{
    if (!fs::exists(path))
        return std::nullopt;
    return readFile(path);
}

// What one mode of the merge saved and said, as a frozen case keeps it.
struct Run {
    std::string record;
    std::optional<std::string> output;
};

// The frozen cases of LINDERIA_FROZEN_MERGES by their two documents; null when it is not set.
using FrozenCases = std::map<std::pair<std::string, std::string>, fs::path>;

const FrozenCases* frozenCases()
{
    static const std::optional<FrozenCases> cases = []() -> std::optional<FrozenCases> {
        const char* root = std::getenv("LINDERIA_FROZEN_MERGES");
        if (!root)
            return std::nullopt;
        FrozenCases found;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
            const fs::path first = entry.path() / golden::kFuzzFirstFile;
            if (fs::exists(first))
                found[{readFile(first), readFile(entry.path() / golden::kFuzzSecondFile)}] =
                    entry.path();
        }
        if (found.empty())
            fail(std::string("no frozen cases in ") + root);
        return found;
    }();
    return cases ? &*cases : nullptr;
}

void requireFrozen(const fs::path& frozen, const golden::MergeMode& mode, const Run& run)
{
    const std::string where = (frozen / mode.record).string();
    if (const std::string difference =
            golden::firstDifference(readFile(frozen / mode.record), run.record);
        !difference.empty())
        fail(where + " is not what the merge said: " + difference);
    const std::optional<std::string> output = readIfThere(frozen / mode.output);
    if (output.has_value() != run.output.has_value())
        fail((frozen / mode.output).string() + (output ? " was frozen but nothing was saved"
                                                       : " was not frozen but a file was saved"));
    if (output) {
        if (const std::string difference = golden::firstDifference(*output, *run.output);
            !difference.empty())
            fail((frozen / mode.output).string() + " is not what the merge saved: " + difference);
    }
}

const std::string& groupingTemplate()
{
    // Read once and kept for the life of the process, as each input merges twice with it.
    static const std::string text = readFile(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
    if (text.empty())
        fail("the grouping template cannot be read");
    return text;
}

Run mergeAs(const golden::MergeMode& mode, const std::vector<std::string>& inputs)
{
    const std::string output = linderia::fuzz::scratchFolder() + "/agrupado.gml";
    std::filesystem::remove(output);
    ScriptedAnswers answers(mode.oneParcel, output);
    std::string outcome;
    std::string error;
    try {
        outcome = golden::outcomeName(
            linderia::agrupaGMLs(inputs, groupingTemplate(), linderia::NumberSettings{}, answers));
    } catch (const linderia::PlatformError& e) {
        outcome = "PlatformError";
        error = e.what();
    }
    // The messages name the inputs as a frozen case's folder does.
    const std::string prefix = (fs::path(linderia::fuzz::scratchFolder()) / "").string();
    for (std::string& message : answers.messages)
        message = golden::withoutFolder(message, prefix);
    Run run{golden::mergeRecord(outcome, answers.messages, golden::withoutFolder(error, prefix)),
            readIfThere(output)};
    if (!run.output)
        return run;
    const std::string problems = linderia::fuzz::xmlProblems(*run.output);
    if (!problems.empty())
        fail(std::string(mode.oneParcel ? "one parcel" : "collection") +
             " saved XML that is not "
             "well-formed: " +
             problems);
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    const std::size_t cut = bytes.find(kCut);
    const std::string_view first = bytes.substr(0, cut);
    const std::string_view second =
        cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + kCut.size());

    const std::vector<std::string> inputs = {
        linderia::fuzz::writeScratchFile(golden::kFuzzFirstFile, first),
        linderia::fuzz::writeScratchFile(golden::kFuzzSecondFile, second)};
    const std::string firstBefore = linderia::fuzz::fileDigest(inputs[0]);
    const std::string secondBefore = linderia::fuzz::fileDigest(inputs[1]);

    const FrozenCases* frozen = frozenCases();
    const fs::path* frozenCase = nullptr;
    if (frozen) {
        const auto found = frozen->find({std::string(first), std::string(second)});
        if (found == frozen->end())
            fail("no frozen case holds this input; write one with "
                 "'cmake --build build --target merge-goldens'");
        frozenCase = &found->second;
    }
    for (const golden::MergeMode& mode : golden::kMergeModes) {
        const Run run = mergeAs(mode, inputs);
        if (frozenCase)
            requireFrozen(*frozenCase, mode, run);
    }
    linderia::fuzz::requireUnchanged(inputs[0], firstBefore, "agrupaGMLs");
    linderia::fuzz::requireUnchanged(inputs[1], secondBefore, "agrupaGMLs");
    return 0;
}
