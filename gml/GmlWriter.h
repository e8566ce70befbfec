#pragma once

#include <string>

#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The EPSG code of a zone text: "28" 32628, "29" 25829, "30" 25830, "31" 25831, anything else
// 25830.
std::string epsgForZone(const std::string& zone);

// The srsName of an EPSG code: "http://www.opengis.net/def/crs/EPSG/0/" + code.
std::string crsUri(const std::string& epsg);

// "Crear GML": normalises and checks the entry (changes to MX, MY and ESup stay whatever the
// outcome), closes the ring, fills the template in place and saves the whole document to the
// file the user picks in SaveGml. Stopped after a check's message, Cancelled when no file was
// picked. Throws PlatformError for a line that is not a number, a zero area, a template element
// that does not hold a single text, a template that was never loaded or a failed save.
Outcome creaGML(ParcelEntry& entry, xml::Document& plantilla, const NumberSettings& settings,
                Dialogs& dialogs);

}  // namespace linderia
