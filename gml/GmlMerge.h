#pragma once

// "Agrupar GMLs": the flow of a grouping, from its checks and questions to the saved file; the
// two modes are MergeCollection and MergeSingleParcel.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/Outcome.h"

namespace linderia {

// Told before each input file is read: file `n` (1-based) of `total`.
using MergeProgress = std::function<void(std::size_t n, std::size_t total)>;

// The grouping's words in the messages that name the controls of the front end it runs from;
// the defaults are the window's.
struct MergeWording {
    // Stops a grouping as one parcel whose first file holds none.
    std::string firstFileWithoutParcel =
        "Error. El primer archivo GML de la columna de la derecha no contiene ninguna parcela. No "
        "se ha realizado ninguna acción.";
    // Follows the message of a parcel whose contour is not a valid polygon: how to look at its
    // file.
    std::string checkFileHint = " Revise ese archivo con «linderia-cli comprobar» o con la vista "
                                "previa tras «Cargar GML».";
    // Follows the message of parcels that are sound but do not make one parcel: how to group
    // them as a collection instead.
    std::string asCollectionHint =
        " Si deben ir en un mismo GML sin unirse, use «Agrupar como colección»: pulse de nuevo "
        "«Agrupar GMLs» y responda «No» a la pregunta «¿Los GML que va a agrupar forman UNA "
        "ÚNICA PARCELA?».";
};

// "Agrupar GMLs": groups the GML files `archivos` (full paths, in list order) into one file built
// on a fresh copy of the grouping template `plantilla` (its text; nullopt when it could not be
// loaded), either as one parcel named by the user (answer Yes) or as a collection of every
// parcel (No), and saves it where the user picks (SaveGml). One parcel is the first file's
// first parcel holding the union of every parcel's surfaces (uneSuperficies) as its one surface.
// The members are found as featureMembers finds them, so the cadastre's WFS downloads group as
// our own files do, and each lands in the output as a gml:featureMember. The parcels, and what is
// summed of them, are those the parcel reader (readParcelDocument) finds, by namespace: members
// that hold none (boundaries, property units) are left out, and Cadastral Parcels 3.0 members
// land in their 4.0 form (upgradeToCp4). A file without parcels is named in a message and left
// out; the others are grouped.
// Stopped after the message of a check (fewer than two files, no gml:FeatureCollection in the
// template, an empty or refused name, a first file without parcels in the single-parcel mode, a
// parcel without area there, parcels that cannot be united into one); Cancelled, with nothing
// said, when the question is closed without an answer (askYesNoCancel) or the name prompt or the
// save dialog is cancelled. Throws PlatformError for an input file that cannot be loaded, an
// element read without a single text, a corner, area or coordinate that is not a number, a
// failure of GEOS, or a failed save; nothing is written then.
// The messages that name the front end's controls take `wording`.
Outcome agrupaGMLs(const std::vector<std::string>& archivos,
                   const std::optional<std::string>& plantilla, const NumberSettings& settings,
                   Dialogs& dialogs, const MergeProgress& progress = {},
                   const MergeWording& wording = {});

}  // namespace linderia
