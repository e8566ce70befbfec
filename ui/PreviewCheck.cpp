/*
 * Turns a parcel still in memory, or GML files on disk, into findings or into the reason why no
 * check ran. checkEntry() has the writer make a draft and gives it to the checker, while
 * checkFiles() gives the checker the paths. The functions after them derive the outcome, the
 * question before saving and the verdict line from that one result, without checking again. An
 * empty findings list means a clean check just when notRun is empty too.
 */
#include "ui/PreviewCheck.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "check/CheckSummary.h"
#include "check/FileCheck.h"
#include "check/GmlCheck.h"
#include "gml/GmlWriter.h"
#include "parcel/Errors.h"
#include "sys/Files.h"

namespace linderia {

namespace {

constexpr const char* kNoTemplate =
    "No se ha cargado la plantilla BASE_PARCELAS.XML, con la que se escribe el GML.";

PreviewCheck notRun(std::string reason)
{
    return {{}, std::move(reason)};
}

std::string fileName(const std::string& path)
{
    return sys::utf8Of(sys::pathOf(path).filename());
}

// Where a finding of the parcel in the lists is: its vertex, its position to the centimetre.
std::string placeInRing(const check::Finding& finding)
{
    // Vertex 3 at 10.5, 20 gives " (vértice 3, en 10.50 20.00)". The leading space lets the caller
    // append it straight to the message; with neither vertex nor position the text is empty.
    std::string place;
    if (finding.vertex)
        place = "vértice " + std::to_string(*finding.vertex);
    if (finding.position) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", finding.position->x, finding.position->y);
        place += (place.empty() ? "" : ", ") + std::string("en ") + text;
    }
    return place.empty() ? place : " (" + place + ")";
}

}  // namespace

PreviewCheck checkEntry(const ParcelEntry& entry, const xml::Document* plantilla,
                        const NumberSettings& settings, const check::NeighbourOptions& neighbours)
{
    if (!plantilla || !plantilla->isActive())
        return notRun(kNoTemplate);
    try {
        const GmlDraft draft = borradorGML(entry, *plantilla, settings);
        if (!draft)
            return notRun(draft.problem().text);
        std::vector<check::Finding> findings =
            check::checkGml({{kCurrentParcelName, *draft}}, neighbours);
        // The parcel in the lists is no file yet: a line of the draft would point nowhere.
        for (check::Finding& finding : findings)
            finding.line.reset();
        return {std::move(findings), std::nullopt};
    } catch (const PlatformError& error) {
        // A ring of no area has no centre to write: its fault is the ring's, and the check says so.
        const std::string_view what = error.what();
        // These two arithmetic faults are told apart by their text and become an error finding, so
        // the result counts as a check that ran and found an error. Other platform errors end as
        // notRun.
        if (what == platform::kDivisionByZero || what == platform::kInvalidOperation)
            return {{check::makeFinding(check::Severity::Error, {kCurrentParcelName, ""},
                                        kZeroAreaRing)},
                    std::nullopt};
        return notRun(error.what());
    } catch (const std::exception& error) {
        return notRun(error.what());
    }
}

PreviewCheck checkFiles(const std::vector<std::string>& paths,
                        const check::NeighbourOptions& neighbours)
{
    std::vector<check::FileToCheck> files;
    for (const std::string& path : paths)
        files.push_back({path, fileName(path)});
    try {
        return {check::checkGmlFiles(files, neighbours).findings, std::nullopt};
    } catch (const std::exception& error) {
        return notRun(error.what());
    }
}

CheckOutcome outcomeOf(const PreviewCheck& result)
{
    // Tested before the findings: a check that did not run has none, and would otherwise pass for
    // Clean.
    if (result.notRun)
        return CheckOutcome::NotRun;
    if (check::countOf(result.findings, check::Severity::Error) > 0)
        return CheckOutcome::Errors;
    return result.findings.empty() ? CheckOutcome::Clean : CheckOutcome::Warnings;
}

std::optional<std::string> writeAnywayQuestion(const PreviewCheck& result)
{
    if (outcomeOf(result) != CheckOutcome::Errors)
        return std::nullopt;
    const int errors = check::countOf(result.findings, check::Severity::Error);
    std::string question = errors == 1 ? "El Catastro rechazaría este GML:\n"
                                       : "El Catastro rechazaría este GML por " +
                                             std::to_string(errors) + " errores:\n";
    std::size_t listed = 0;
    for (const check::Finding& finding : result.findings) {
        if (finding.severity != check::Severity::Error)
            continue;
        // The heading counts all the errors, the list stops at kListedErrors. With 5 errors, three
        // are listed and the fourth adds the ellipsis and ends the loop; with exactly 3 there is
        // no ellipsis.
        if (++listed > kListedErrors) {
            question += "- …\n";
            break;
        }
        question += "- " + finding.message + placeInRing(finding) + "\n";
    }
    return question + "\n¿Quiere guardarlo de todos modos?";
}

bool writerCannotWrite(const PreviewCheck& result)
{
    // The finding is known by its message alone, so checkEntry() has to go on using kZeroAreaRing
    // unchanged, with no detail added to the text.
    return std::any_of(
        result.findings.begin(), result.findings.end(),
        [](const check::Finding& finding) { return finding.message == kZeroAreaRing; });
}

std::string verdictOf(const PreviewCheck& result)
{
    return result.notRun ? kNotCheckedVerdict : check::checkSummary(result.findings);
}

}  // namespace linderia
