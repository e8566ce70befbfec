// The merge over two arbitrary documents, as a collection and as one parcel. The input holds
// both files, the second after the first line that reads "--8<--". Whatever the merge saves must
// be well-formed, namespace-well-formed XML, and the files it reads must stay as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "gml/GmlMerge.h"
#include "parcel/Dialogs.h"
#include "parcel/Errors.h"

namespace {

// Both line feeds belong to the marker, so it counts only as a whole line with something before
// it: an input that opens with --8<-- is not cut there.
constexpr std::string_view kCut = "\n--8<--\n";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "merge: %s\n", what.c_str());
    std::abort();
}

// Answers every question of the merge: the mode given, the group name, the output file.
class ScriptedAnswers : public linderia::Dialogs {
public:
    ScriptedAnswers(bool oneParcel, std::string output)
        : oneParcel_(oneParcel), output_(std::move(output))
    {
    }
    void message(const std::string&) override {}
    // The same answer goes to every yes/no question, so the flag alone settles which mode the
    // merge takes.
    bool askYesNo(const std::string&) override { return oneParcel_; }
    std::optional<std::string> chooseFile(linderia::FileDialog) override { return output_; }
    std::optional<std::vector<std::string>> chooseFiles(linderia::FileDialog) override
    {
        return std::nullopt;
    }
    std::optional<std::string> askName() override { return "GRUPO_1"; }

private:
    bool oneParcel_;
    std::string output_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& groupingTemplate()
{
    // Read once and kept for the life of the process, as each input merges twice with it.
    static const std::string text = readFile(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
    if (text.empty())
        fail("the grouping template cannot be read");
    return text;
}

void mergeAs(bool oneParcel, const std::vector<std::string>& inputs)
{
    const std::string output = linderia::fuzz::scratchFolder() + "/agrupado.gml";
    // The name is the same for every merge, so a file left by an earlier one would be taken for
    // this one's result.
    std::filesystem::remove(output);
    ScriptedAnswers answers(oneParcel, output);
    try {
        // A PlatformError is an accepted outcome for arbitrary input; an exception of another type
        // is not caught here and ends the run. Whatever was saved before the error is still
        // checked below.
        linderia::agrupaGMLs(inputs, groupingTemplate(), linderia::NumberSettings{}, answers);
    } catch (const linderia::PlatformError&) {
    }
    if (!std::filesystem::exists(output))
        return;
    const std::string problems = linderia::fuzz::xmlProblems(readFile(output));
    if (!problems.empty())
        fail(std::string(oneParcel ? "one parcel" : "collection") +
             " saved XML that is not "
             "well-formed: " +
             problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    // Only the first marker cuts; later ones stay in the second file. Without a marker, find gives
    // npos, the first file takes the whole input and the second is empty.
    const std::size_t cut = bytes.find(kCut);
    const std::string_view first = bytes.substr(0, cut);
    const std::string_view second =
        cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + kCut.size());

    const std::vector<std::string> inputs = {
        linderia::fuzz::writeScratchFile("primero.gml", first),
        linderia::fuzz::writeScratchFile("segundo.gml", second)};
    // Taken before either merge, so one comparison at the end covers both modes.
    const std::string firstBefore = linderia::fuzz::fileDigest(inputs[0]);
    const std::string secondBefore = linderia::fuzz::fileDigest(inputs[1]);

    mergeAs(false, inputs);
    mergeAs(true, inputs);
    linderia::fuzz::requireUnchanged(inputs[0], firstBefore, "agrupaGMLs");
    linderia::fuzz::requireUnchanged(inputs[1], secondBefore, "agrupaGMLs");
    return 0;
}
