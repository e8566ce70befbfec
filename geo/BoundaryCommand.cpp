#include "geo/BoundaryCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/DxfCommand.h"
#include "io/DxfScanner.h"
#include "io/LineReader.h"
#include "parcel/BackgroundWork.h"
#include "sys/Files.h"

namespace linderia::geo {

namespace {

bool isDrawing(const std::string& path)
{
    std::string extension = sys::utf8Of(sys::pathOf(path).extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dxf";
}

// Answers the file dialog with a file already chosen and passes everything else on, so that the
// hatch import reports a drawing it cannot open in its own words.
class ChosenFile : public Dialogs {
public:
    ChosenFile(Dialogs& dialogs, std::string file) : dialogs_(dialogs), file_(std::move(file)) {}
    void message(const std::string& text) override { dialogs_.message(text); }
    bool askYesNo(const std::string& question) override { return dialogs_.askYesNo(question); }
    std::optional<bool> askYesNoCancel(const std::string& question) override
    {
        return dialogs_.askYesNoCancel(question);
    }
    bool progress(const std::string& what, std::size_t done, std::size_t total) override
    {
        return dialogs_.progress(what, done, total);
    }
    void progressDone() override { dialogs_.progressDone(); }
    std::optional<std::size_t> askChoice(const std::string& question,
                                         const std::vector<std::string>& answers,
                                         std::size_t preferred) override
    {
        return dialogs_.askChoice(question, answers, preferred);
    }
    std::optional<std::string> chooseFile(FileDialog) override { return file_; }
    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override
    {
        return dialogs_.chooseFiles(dialog);
    }
    std::optional<std::string> askName() override { return dialogs_.askName(); }

private:
    Dialogs& dialogs_;
    std::string file_;
};

}  // namespace

Outcome cargaContorno(ParcelEntry& entry, std::string& archivoDXF, Dialogs& dialogs,
                      const BoundaryChooser& choose)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::OpenDxf);
    if (!file)
        return Outcome::Cancelled;
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(sys::pathOf(*file), ignored);
    archivoDXF = ignored ? *file : sys::utf8Of(absolute.lexically_normal());
    if (isDrawing(*file)) {
        Result<LineReader> reader = LineReader::open(*file);
        if (!reader) {
            ChosenFile again(dialogs, *file);
            return cargaDXF(entry, archivoDXF, again);
        }
        // Collected in full before the lists change, so a read failure leaves them as they were.
        DxfCoordinates hatch = scanDxfHatch(*reader);
        if (hatch.status == HatchStatus::Found) {
            appendLines(entry.MX, std::move(hatch.x));
            appendLines(entry.MY, std::move(hatch.y));
            return Outcome::Done;
        }
        // A hatch the import refuses (curved, tilted, damaged) is reported as the hatch import
        // reports it; only a drawing without any hatch goes on to its closed polylines.
        if (hatch.status != HatchStatus::NoHatch) {
            ChosenFile again(dialogs, *file);
            return cargaDXF(entry, archivoDXF, again);
        }
    }

    // A GIS file of a whole municipality takes a while: read off the window's thread, with its
    // progress, and cancelling changes nothing.
    const std::string zone = entry.CBHuso;
    const std::string path = *file;
    const BoundaryFile found = runWithProgress(
        dialogs, "Leyendo «" + std::filesystem::path(path).filename().string() + "»…",
        [path, zone] { return readBoundaries(path, zone); });
    Result<BoundaryCandidate> ring = pickBoundary(found, std::nullopt, std::nullopt);
    if (!ring && !found.candidates.empty()) {
        const std::optional<std::size_t> index = choose(found.candidates);
        if (!index || *index >= found.candidates.size())
            return Outcome::Cancelled;
        ring = found.candidates[*index];
    }
    if (!ring) {
        dialogs.message(ring.problem().text);
        return Outcome::Stopped;
    }
    tellBoundaryNotices(found, *ring, dialogs);
    appendLines(entry.MX, std::move(ring->x));
    appendLines(entry.MY, std::move(ring->y));
    return Outcome::Done;
}

}  // namespace linderia::geo
