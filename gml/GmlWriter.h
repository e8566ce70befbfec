#pragma once

#include <string>

#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"
#include "parcel/Result.h"

namespace linderia {

// Whether a zone text is one of the UTM zones the cadastre takes: "28", "29", "30" or "31",
// exactly as written.
bool isKnownZone(const std::string& zone);

// The message that refuses a zone text isKnownZone does not take, naming it.
std::string unknownZoneMessage(const std::string& zone);

// The EPSG code of a zone text: "28" 32628, "29" 25829, "30" 25830, "31" 25831, anything else
// 25830 (callers take only a known zone).
std::string epsgForZone(const std::string& zone);

// The srsName of an EPSG code: "http://www.opengis.net/def/crs/EPSG/0/" + code.
std::string crsUri(const std::string& epsg);

// "Crear GML": normalises and checks the entry (changes to MX, MY and ESup stay whatever the
// outcome), closes the ring, fills the template in place and saves the whole document to the
// file the user picks in SaveGml. Stopped after a check's message (a zone other than 28 to 31
// among them), Cancelled when no file was picked. Throws PlatformError for a line that is not a
// number, a zero area, a template element that does not hold a single text, a template that was
// never loaded or a failed save.
Outcome creaGML(ParcelEntry& entry, xml::Document& plantilla, const NumberSettings& settings,
                Dialogs& dialogs);

// What "Crear GML" would save for an entry, worked out on copies and without a word to the user:
// the GML text, or as its problem the message of the check that would stop the command.
using GmlDraft = Result<std::string>;

// Fills a copy of the template from a copy of the entry as "Crear GML" would, and returns the
// text it would save. Throws PlatformError as creaGML does.
GmlDraft borradorGML(ParcelEntry entry, const xml::Document& plantilla,
                     const NumberSettings& settings);

}  // namespace linderia
