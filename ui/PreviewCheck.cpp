#include "ui/PreviewCheck.h"

#include <exception>
#include <filesystem>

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

}  // namespace

PreviewCheck checkEntry(const ParcelEntry& entry, const xml::Document* plantilla,
                        const NumberSettings& settings, const check::NeighbourOptions& neighbours)
{
    if (!plantilla || !plantilla->isActive())
        return notRun(kNoTemplate);
    try {
        const GmlDraft draft = borradorGML(entry, *plantilla, settings);
        if (!draft.text)
            return notRun(draft.stopMessage);
        return {check::checkGml({{kCurrentParcelName, *draft.text}}, neighbours), std::nullopt};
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
    if (result.notRun)
        return CheckOutcome::NotRun;
    if (check::countOf(result.findings, check::Severity::Error) > 0)
        return CheckOutcome::Errors;
    return result.findings.empty() ? CheckOutcome::Clean : CheckOutcome::Warnings;
}

std::string verdictOf(const PreviewCheck& result)
{
    return result.notRun ? kNotCheckedVerdict : check::checkSummary(result.findings);
}

}  // namespace linderia
