#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "check/NeighbourMap.h"
#include "gml/XmlDocument.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// What the check of a preview's parcels found: the checker's findings, or why it did not run.
struct PreviewCheck {
    std::vector<check::Finding> findings;
    std::optional<std::string> notRun;  // the reason in full, as the findings dialog shows it
};

// How a check came out, as the verdict's colour tells it.
enum class CheckOutcome {
    Clean,     // no finding
    Warnings,  // warnings only
    Errors,    // at least one error
    NotRun,    // nothing was checked
};

// The finding of a ring whose area is 0, which has no centre for the writer to write.
inline constexpr const char* kZeroAreaRing =
    "El área del polígono es 0: sus lados se cruzan (como en un ocho) o todos sus vértices están "
    "en una línea.";

// How many errors the question before writing lists.
inline constexpr std::size_t kListedErrors = 3;

// The name the findings give the main window's parcel, which has no file yet.
inline constexpr const char* kCurrentParcelName = "(parcela actual)";

// The verdict of a check that did not run.
inline constexpr const char* kNotCheckedVerdict = "No se puede comprobar";

// Checks the parcel as "Crear GML" would write it from `entry` with `plantilla`, without a word
// to the user. Not run, with the reason, when the template is missing or not loaded, when a
// check of the writer would stop the command (its message), or when writing or checking fails
// (the platform's message). A ring of no area, which the writer cannot centre, is an Error
// finding (kZeroAreaRing). With a map in `neighbours`, the parcel is also compared with its
// neighbours there. Never throws.
PreviewCheck checkEntry(const ParcelEntry& entry, const xml::Document* plantilla,
                        const NumberSettings& settings,
                        const check::NeighbourOptions& neighbours = {});

// Checks the files at `paths` together, each named by its file name, through the same loop as
// "linderia-cli comprobar". A file that cannot be read is an error finding of its own, at its
// place among the files, and the others are checked still. Not run only when the checker itself
// fails. With a map in `neighbours`, the parcels are also compared with their neighbours there.
// Never throws.
PreviewCheck checkFiles(const std::vector<std::string>& paths,
                        const check::NeighbourOptions& neighbours = {});

// The check's outcome, from its findings' severities.
CheckOutcome outcomeOf(const PreviewCheck& result);

// The question "Crear GML" asks before the file name when the check found errors: the first
// kListedErrors of them, each with its place, and whether to write the file anyway; nullopt
// when there is no error.
std::optional<std::string> writeAnywayQuestion(const PreviewCheck& result);

// True when the check found that the writer cannot write the parcel at all (kZeroAreaRing).
bool writerCannotWrite(const PreviewCheck& result);

// The one-line verdict: "Sin problemas", "1 error", "2 errores, 1 aviso", or "No se puede
// comprobar".
std::string verdictOf(const PreviewCheck& result);

}  // namespace linderia
